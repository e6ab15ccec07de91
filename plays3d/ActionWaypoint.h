#pragma once
// Walking a route: the configured root object's active descendants, in depth-first order, one
// waypoint after another. The route may stop at its end, loop, or pick its next waypoint at
// random, and may pause at each waypoint for a fixed or a random time. The route's position
// survives between visits, but each entry starts it again from its first waypoint.
// Without its configuration's target object it stays unconfigured: no table, no ball, speed 0.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "plays3d/IAStatus.h"

enum class WaypointType : std::int32_t {
  None = 0,
  Randomized = 1,
  StopAtEnd = 2,
  Infinite = 3,
};

enum class WaypointStatus : std::int32_t {
  Walking = 0,
  Paused = 1,
  Ready = 2,
};

// The type a template's ConfigType names ("Waypoint/Infinite", or the bare name); None for "None"
// and for anything it does not know.
WaypointType WaypointTypeFromConfig(std::string_view configType);

class ActionWaypoint : public IAStatus {
 public:
  // The Value that asks for a new random pause at each waypoint.
  static constexpr float kRandomPauseValue = 888.0f;
  // The random pause: whole seconds from 0, this bound excluded.
  static constexpr int kRandomPauseLimit = 5;

  ActionWaypoint() : ActionWaypoint(ActionType::ActionWaypoint) {}

  Actions getBaseActions() const override;
  void Configure(const IAConfigMap& configs, ActionType type) override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  // Aims the legs at the next waypoint; false when the route has none to give.
  bool findNextPoint(MoveIAController* mover);

  WaypointType m_WPType = WaypointType::None;
  float m_fWaitValue = 0.0f;
  std::int32_t m_Index = 0;
  // Element 0 is the root itself, which is never walked to.
  std::vector<platform::Handle<platform::GameObject>> lWaypoints;
  WaypointStatus eStatus = WaypointStatus::Walking;
  static constexpr std::int32_t MIN_INDEX_WP = 1;
  float m_Time = 0.0f;
  bool RandomPause = false;

 protected:
  explicit ActionWaypoint(ActionType id) : IAStatus(id) {}
};
