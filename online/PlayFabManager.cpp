/*
 * Gives access to the published client and keeps league goals and login details in memory.
 */
#include "online/PlayFabManager.h"

#include <limits>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

PlayFabManager* PlayFabManager::Instance() {
  PlayFabManager* current = platform::StaticInstance<PlayFabManager>::Get();
  if (!current) Debugger::LogError(DebugTags::PLAYFAB, "NO PlayFabManager");
  return current;
}

void PlayFabManager::AddGoals(int goals) {
  // Subtracting from the maximum keeps the check itself from overflowing, since pendingGoals_
  // never goes below 0. With the total one short of the maximum, 1 goal is taken and 2 are refused
  // whole.
  if (goals <= 0 || goals > std::numeric_limits<int>::max() - pendingGoals_) {
    Debugger::LogWarning(DebugTags::PLAYFAB, "Goals not taken for the league: " + std::to_string(goals));
    return;
  }
  pendingGoals_ += goals;
  Debugger::Log(DebugTags::PLAYFAB, "Goals waiting for the league report: " + std::to_string(pendingGoals_));
}

void PlayFabManager::Login(std::string_view newUserName, std::string_view nationID) {
  name_ = newUserName;
  nationID_ = nationID;
  Debugger::Log(DebugTags::PLAYFAB, "Login waits for a backend client: " + name_);
}
