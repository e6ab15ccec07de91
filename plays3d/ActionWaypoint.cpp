/*
 * Walks a footballer along a list of waypoints and pauses him at them when asked. Configure fills
 * the list and onSet aims at its first waypoint. From then on checkWorld waits until he is near
 * the destination, runs the pause, and asks findNextPoint for another; when there is none it sends
 * ReachTarget. updateIA passes curSpeed to the mover, so a pause works by setting that speed to 0,
 * and findNextPoint ends it by restoring the default. m_Index holds the waypoint that comes after
 * the one he is walking to.
 */
#include "plays3d/ActionWaypoint.h"

#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

constexpr std::string_view kConfigPrefix = "Waypoint/";

// Depth-first, skipping inactive branches, as the route's order is the template's tree order.
void CollectActive(GameObject& object, std::vector<platform::Handle<GameObject>>& into) {
  // A parent is stored before its children, so a marker A holding A1 and A2, followed by B, gives
  // A, A1, A2, B.
  for (GameObject* child : object.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    into.emplace_back(child);
    CollectActive(*child, into);
  }
}

std::string Format(const Vector3& v) {
  using platform::text::FormatFloat;
  return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}

}  // namespace

WaypointType WaypointTypeFromConfig(std::string_view configType) {
  if (configType.starts_with(kConfigPrefix)) configType.remove_prefix(kConfigPrefix.size());
  if (configType == "Randomized") return WaypointType::Randomized;
  if (configType == "StopAtEnd") return WaypointType::StopAtEnd;
  if (configType == "Infinite") return WaypointType::Infinite;
  return WaypointType::None;
}

Actions ActionWaypoint::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::ReachTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionShoot);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionWaypoint::Configure(const IAConfigMap& configs, ActionType type) {
  Debugger::Log(DebugTags::AI, std::string("Status Configuring: ") + ActionTypeName(type));
  // Cleared before the lookup, so a failed configuration leaves an empty route and findNextPoint
  // returns false.
  lWaypoints.clear();
  const auto found = configs.find(type);
  GameObject* root = found != configs.end() ? found->second.TargetObject.Get() : nullptr;
  if (!root) {
    Debugger::Log(DebugTags::AI, "Waypoints init need a configure...");
    return LeaveUnconfigured(type);
  }
  const IAConfigure& config = found->second;
  lWaypoints.emplace_back(root);
  CollectActive(*root, lWaypoints);

  m_WPType = WaypointTypeFromConfig(config.ConfigType);
  // An explicit None takes the StopAtEnd fallback silently; a name that merely failed to parse
  // gets a warning first.
  if (m_WPType == WaypointType::None && config.ConfigType != "None" &&
      config.ConfigType != std::string(kConfigPrefix) + "None") {
    Debugger::LogWarning(DebugTags::AI,
                         "Waypoints: unknown ConfigType " + config.ConfigType + ", StopAtEnd used");
  }
  // A list of one holds the root alone, and Randomized would then draw from the empty range 1 to
  // 1.
  if (m_WPType == WaypointType::None || lWaypoints.size() <= 1) m_WPType = WaypointType::StopAtEnd;

  RandomPause = config.Value == kRandomPauseValue;
  if (!RandomPause) m_fWaitValue = config.Value;
  IAStatus::Configure(configs, type);
}

void ActionWaypoint::onSet(NPCBaseController&, GameObject*, MoveIAController* mover) {
  m_Index = MIN_INDEX_WP;
  eStatus = WaypointStatus::Walking;
  findNextPoint(mover);
}

bool ActionWaypoint::findNextPoint(MoveIAController* mover) {
  // Drawn when he sets off and used when he arrives: 0 to 4 whole seconds, where 0 lets checkWorld
  // move on without stopping.
  if (RandomPause) m_fWaitValue = static_cast<float>(platform::Random::IntExclusive(0, kRandomPauseLimit));
  if (lWaypoints.empty()) return false;

  const auto count = static_cast<std::int32_t>(lWaypoints.size());
  std::int32_t index = m_Index;
  if (m_WPType == WaypointType::Randomized) {
    index = platform::Random::IntExclusive(MIN_INDEX_WP, count);
    m_Index = index;
  } else if (m_Index >= count) {
    // With the root and three waypoints, count is 4 and the indices run 1, 2, 3. At 4 the index
    // goes back to 1: a looping route carries on from there, a stopping one reports its end.
    m_Index = MIN_INDEX_WP;
    if (m_WPType == WaypointType::StopAtEnd) return false;
    index = MIN_INDEX_WP;
  }
  // A route of its root alone has nothing to walk to, whatever its type.
  if (index < MIN_INDEX_WP || index >= count) return false;

  GameObject* waypoint = lWaypoints[static_cast<std::size_t>(index)].Get();
  // A waypoint that no longer exists leaves the old destination in place but still uses up its
  // turn.
  if (waypoint && mover) mover->destIAPosition = waypoint->GetTransform().Position();
  if (Debugger::Enabled()) {
    const Vector3 destination = mover ? mover->destIAPosition : Vector3::Zero();
    Debugger::Log(DebugTags::AI, "Find next point... " + (waypoint ? waypoint->Name() : std::string("null")) +
                                     "[" + std::to_string(m_Index) + "] : " + Format(destination));
  }
  eStatus = WaypointStatus::Walking;
  curSpeed = defaultSpeed;
  ++m_Index;
  return true;
}

void ActionWaypoint::checkWorld(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  if (!mover) return;
  if (Vector3::Distance(npc.GetTransform().Position(), mover->destIAPosition) > STOP_DISTANCE_NPC) return;
  if (m_fWaitValue != 0.0f) {
    curSpeed = 0.0f;
    const auto now = static_cast<float>(platform::Time::Elapsed());
    // One step per call: arrival sets the deadline, a later call past the deadline marks Ready,
    // and the call after that falls through to the next waypoint.
    switch (eStatus) {
      case WaypointStatus::Walking:
        eStatus = WaypointStatus::Paused;
        m_Time = now + m_fWaitValue;
        return;
      case WaypointStatus::Paused:
        if (m_Time < now) eStatus = WaypointStatus::Ready;
        return;
      case WaypointStatus::Ready:
        break;
    }
  } else {
    Debugger::Log(DebugTags::AI, "NPC.IAWP - Reached to the destination point!");
  }
  if (!findNextPoint(mover)) npc.setTransition(IATransition::ReachTarget);
}

void ActionWaypoint::updateIA(NPCBaseController&, GameObject*, MoveIAController* mover) {
  if (mover) mover->moveWithSpeed(curSpeed);
}
