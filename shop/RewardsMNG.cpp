/*
 * Saves both reward boxes as two comma-separated lines: date and counter for the free box, then
 * date, counter and goals for the scorer box.
 */
#include "shop/RewardsMNG.h"

#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ClockText.h"
#include "platform/storage/DataFolder.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// Without a zone: the dates are written as the boxes' clock holds them and read back the same.
std::string DateText(platform::TimePoint date) {
  return platform::clocktext::FormatPattern(date, "yyyy-MM-ddTHH:mm:ss.fff");
}

}  // namespace

platform::Routine RewardsMNG::SaveData() {
  platform::DataFolder& folder = platform::DataFolder::Current();
  // Without an existing file nothing is written and dataSaved keeps its value.
  if (folder.Exists(kSaveFile)) {
    const std::string text = DateText(DateQuick) + "," + std::to_string(quickCounter) + "\n" +
                             DateText(DateSlow) + "," + std::to_string(slowCounter) + "," +
                             std::to_string(goalCounter) + "\n";
    if (folder.Write(kSaveFile, text)) {
      dataSaved = true;
    } else {
      Debugger::LogError(DebugTags::REWARDS, "Rewards.txt could not be written");
    }
  }
  // Reached on each path, so a routine waiting for this one resumes the same way after a write, a
  // failure or a skip.
  co_await platform::NextFrame{};
}
