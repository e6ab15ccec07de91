/*
 * Checks the notification file from both sides: what the provider writes after a series of asks,
 * and what it accepts when reading. The first test compares exact file text, then opens a second
 * provider on the same folder as a later run would. The second feeds Parse a mix of good and bad
 * lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/services/LocalNotificationProvider.h"
#include "platform/storage/DataFolder.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace std::chrono;
using platform::LocalNotificationProvider;
using platform::TimePoint;
using platform::testing::TestWorld;

TEST(LocalNotifications, RecordEveryAskInTheDataFolder) {
  TestWorld world;
  platform::DataFolder& folder = platform::DataFolder::Current();
  const TimePoint now = TestWorld::DefaultStart();
  platform::NotificationId soon = 0, later = 0;
  {
    LocalNotificationProvider provider(folder);
    later = provider.ScheduleLocalNotification("Spain vs Greece\nNext match\t\\", "Brivantix", "",
                                               now + hours(1));
    // Asked for second but due first, so its line must come first in the file.
    soon = provider.ScheduleLocalNotification("Energy full", "Brivantix", "icon", now + minutes(2));
    const auto gone = provider.ScheduleLocalNotification("gone", "Brivantix", "", now + hours(3));
    EXPECT_TRUE(soon > 0 && later > 0 && soon != later);
    provider.CancelLocalNotification(gone);
    provider.CancelLocalNotification(12345);  // unknown: nothing
    // Three asks took the ids 1 to 3, so the next is 4 although the third was cancelled. An empty
    // icon still leaves its tab at the end of the line.
    EXPECT_EQ(folder.Read(LocalNotificationProvider::kFileName),
              "brivantix-notifications 1 next 4\n" + std::to_string(soon) +
                  "\t2026-01-05T12:02:00.000Z\tBrivantix\tEnergy full\ticon\n" + std::to_string(later) +
                  "\t2026-01-05T13:00:00.000Z\tBrivantix\tSpain vs Greece\\nNext match\\t\\\\\t\n");
  }
  // The next run reads them back and goes on numbering; clearing drops what would have been shown.
  LocalNotificationProvider again(folder);
  ASSERT_EQ(again.Pending().size(), 2u);
  EXPECT_EQ(again.Pending()[1].text, "Spain vs Greece\nNext match\t\\");
  // 12:05 is past the notification of 12:02 and before the one of 13:00, so only the first is
  // dropped.
  world.Clock().Advance(minutes(5));
  again.ClearAllLocalNotifications();
  ASSERT_EQ(again.Pending().size(), 1u);
  EXPECT_EQ(again.Pending()[0].id, later);
  EXPECT_GT(again.ScheduleLocalNotification("x", "t", "", now + hours(2)), 3);
  again.CancelAllLocalNotifications();
  EXPECT_TRUE(again.Pending().empty());
  // The ask just above took id 4; cancelling everything leaves the header with the number to go on
  // from.
  EXPECT_EQ(folder.Read(LocalNotificationProvider::kFileName), "brivantix-notifications 1 next 5\n");
}

TEST(LocalNotifications, DropTheLinesThatDoNotRead) {
  platform::NotificationId next = 1;
  const auto pending = LocalNotificationProvider::Parse(
      "brivantix-notifications 1 next 9\n"
      "3\t2026-01-05T13:00:00.000Z\tT\tbody\t\n"
      "4\tnot a time\tT\tbody\t\n"
      "x\t2026-01-05T13:00:00.000Z\tT\tbody\t\n"
      "5\t2026-01-05T13:00:00.000Z\tT\tbad \\q escape\t\n"
      "6\t2026-01-05T13:00:00.000Z\tT\ttoo few\n",
      next);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 3);
  EXPECT_EQ(next, 9);
}

}  // namespace
