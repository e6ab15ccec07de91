/*
 * Checks that the game's log wrapper writes only while it is switched on, and how it renders tags,
 * values and nulls. The switch belongs to Debugger as a whole and not to an object, so the fixture
 * turns it off after each test. The last test pins the tag table.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/testing/LogCapture.h"

namespace {

using platform::LogLevel;
using platform::testing::LogCapture;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

class DebuggerTest : public ::testing::Test {
 protected:
  // Without this, a test that enables logging would leave it on for those that follow.
  ~DebuggerTest() override { Debugger::Enabled(false); }
  LogCapture capture;
};

TEST_F(DebuggerTest, SwitchedOffNothingIsWrittenEvenWithThePlatformLogOn) {
  Debugger::Log(DebugTags::AI, "state change");
  Debugger::LogWarning(DebugTags::BALL, 3);
  Debugger::LogError(DebugTags::MATCH, std::string("x"));
  Debugger::LogException(DebugTags::LOAD, "boom");
  EXPECT_TRUE(capture.lines.empty());
}

TEST_F(DebuggerTest, SwitchedOnEachLevelWritesTheTagAndMessage) {
  Debugger::Enabled(true);
  // A typed null pointer and the bare nullptr further down take different argument types, yet both
  // must print as "null".
  const char* nothing = nullptr;
  Debugger::Log(DebugTags::JUGADAS_MNG, "chance " + std::to_string(12));
  Debugger::LogWarning(DebugTags::BALL, 2.5f);
  Debugger::LogError("NOT_A_TAG", nothing);
  // An empty tag is shown as a question mark, so the brackets are never empty.
  Debugger::LogException("", nullptr);
  ASSERT_EQ(capture.lines.size(), 4u);
  EXPECT_EQ(capture.lines[0].text, "[JUGADAS] chance 12");
  EXPECT_EQ(capture.lines[0].level, LogLevel::Info);
  EXPECT_EQ(capture.lines[1].text, "[BALL] 2.5");
  EXPECT_EQ(capture.lines[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.lines[2].text, "[NOT_A_TAG] null");
  EXPECT_EQ(capture.lines[3].text, "[?] exception: null");
  EXPECT_EQ(capture.lines[3].level, LogLevel::Error);
}

TEST(DebugTags, ThirtyThreeDistinctUpperCaseTagsNamedAfterThemselves) {
  // The set drops duplicates, so two tags with the same text would lower the count.
  std::set<std::string_view> distinct(DebugTags::All.begin(), DebugTags::All.end());
  EXPECT_EQ(distinct.size(), 33u);
  for (std::string_view tag : DebugTags::All) {
    for (char c : tag) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '_') << tag;
  }
  EXPECT_EQ(DebugTags::All.front(), "DEBUGGER");
  // The constant's name and its text differ here, so log searches must use the text.
  EXPECT_EQ(DebugTags::JUGADAS_MNG, "JUGADAS");
  EXPECT_EQ(DebugTags::All[27], DebugTags::STORE_PURCHASES);
  EXPECT_EQ(DebugTags::All.back(), DebugTags::SOCIAL_NETWORK);
}

}  // namespace
