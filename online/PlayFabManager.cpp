#include "online/PlayFabManager.h"

#include <limits>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

PlayFabManager* PlayFabManager::Instance() {
  if (PlayFabManager* current = instance.Get()) return current;
  if (platform::Engine::HasCurrent()) {
    if (PlayFabManager* found = platform::Engine::Current().FindObjectOfType<PlayFabManager>()) {
      instance = found;
      return found;
    }
  }
  platform::LogError("NO PlayFabManager");
  return nullptr;
}

void PlayFabManager::AddGoals(int goals) {
  if (goals <= 0 || goals > std::numeric_limits<int>::max() - pendingGoals_) {
    Debugger::LogWarning(DebugTags::PLAYFAB, "Goals not taken for the league: " + std::to_string(goals));
    return;
  }
  pendingGoals_ += goals;
  Debugger::Log(DebugTags::PLAYFAB, "Goals waiting for the league report: " + std::to_string(pendingGoals_));
}
