/*
 * Checks a play template and returns its problems as readable lines, an empty list when it finds
 * none. Each footballer under the root has his configured states and default state tested, then
 * the two sides are counted against the shirts available. A problem does not stop the check, so
 * one call can report several.
 */
#include "plays3d/PlayTemplateCheck.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/IAStateFactory.h"
#include "plays3d/NPCBaseController.h"

namespace {

bool NeedsTarget(ActionType type) {
  return type == ActionType::ActionWaypoint || type == ActionType::ActionWaypointLookingAtBall ||
         type == ActionType::ActionChasing || type == ActionType::ActionMoveTo;
}

std::string StateName(ActionType type) {
  const char* name = ActionTypeName(type);
  // A state without a name is shown by its number, as in "state 42".
  return *name ? name : "state " + std::to_string(static_cast<int>(type));
}

void CheckFootballer(const NPCBaseController& npc, std::vector<std::string>& problems) {
  const std::string who = npc.GetGameObject().Name() + ": ";
  for (const IAConfigure& config : npc.IAOverwriteConfiguration) {
    // An unknown state is reported once and not tested for a target as well.
    if (!IsKnownIAState(config.IA)) {
      problems.push_back(who + "configures " + StateName(config.IA) + ", which is no state");
    } else if (NeedsTarget(config.IA) && !config.TargetObject) {
      problems.push_back(who + StateName(config.IA) + " has no TargetObject");
    }
  }
  // Configured and base states are merged here, so a defaultIA found only in the configuration
  // passes. None is exempt from the test.
  const std::vector<ActionType> owned =
      NPCBaseController::OwnedStates(npc.IAOverwriteConfiguration, npc.m_lBaseIA);
  if (npc.defaultIA != ActionType::None &&
      std::find(owned.begin(), owned.end(), npc.defaultIA) == owned.end()) {
    problems.push_back(who + "defaultIA " + StateName(npc.defaultIA) + " is not among his states");
  }
}

}  // namespace

std::vector<std::string> CheckPlayTemplate(const platform::GameObject& root) {
  std::vector<std::string> problems;
  int attackers = 0;
  int defenders = 0;
  for (const NPCBaseController* npc : root.GetComponentsInChildren<NPCBaseController>(true)) {
    CheckFootballer(*npc, problems);
    // The user's own footballer plays on the attacking side.
    ++(npc->info.team == NpcTeam::Defensor ? defenders : attackers);
  }
  for (const auto& [side, count] : {std::pair{"Atacante", attackers}, std::pair{"Defensor", defenders}}) {
    if (count > IAComunicator::kShirtsPerSide) {
      problems.push_back(std::string("side ") + side + " has " + std::to_string(count) +
                         " footballers, at most " + std::to_string(IAComunicator::kShirtsPerSide));
    }
  }
  return problems;
}
