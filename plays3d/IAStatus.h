#pragma once
// One state of a footballer's state machine. Each footballer owns one object per state it can be
// in; the object keeps its own transition table (built once, at configuration, from the state's
// base table and the reactions the play template configures) and its speeds. The machine
// (IAController) calls onSet when the state becomes current, then checkWorld and updateIA on
// every physics step while it stays current. Field values survive between visits.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "plays3d/IATypes.h"

namespace platform {
class GameObject;
}

class BallShooter;
class IAComunicator;
class MoveIAController;
class NPCBaseController;
class SoundMNG;

class IAStatus {
 public:
  static constexpr float STOP_DISTANCE_NPC = 6.5f;
  static constexpr float MAX_SPEED_NPC = 7.0f;
  static constexpr float DEFAULT_SPEED_NPC = 4.0f;
  static constexpr float MIN_FORCE_PURSUE_BALL = 40.0f;

  virtual ~IAStatus() = default;
  IAStatus(const IAStatus&) = delete;
  IAStatus& operator=(const IAStatus&) = delete;

  Actions IAmap;
  ActionType statusID = ActionType::None;
  float defaultSpeed = DEFAULT_SPEED_NPC;
  float curSpeed = 0.0f;
  platform::Handle<BallShooter> m_oBallShooter;
  platform::Handle<IAComunicator> m_oIA;
  platform::Handle<SoundMNG> m_soundManager;

  ActionType m_Type() const { return statusID; }

  // The state's own table; a configured reaction on the same transition replaces its entry.
  virtual Actions getBaseActions() const;
  virtual void Configure(const IAConfigMap& configs, ActionType type);
  virtual void resetIA();
  // `target` is the footballer's target object and `mover` his legs; either may be missing.
  virtual void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover);
  virtual void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover);
  virtual void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover);
  // Editor debug drawing; the game draws nothing.
  virtual void drawGizmos(platform::GameObject& npc, platform::GameObject* target, MoveIAController* mover);
  virtual void ballReady() {}

  void addTransition(IATransition transition, ActionType target);
  void deleteTransition(IATransition transition);
  // None, with a warning, when the transition has no entry.
  ActionType getOutputState(IATransition transition) const;
  static bool isInCurrentRange(const platform::GameObject& npc, const platform::Vector3& point, int range);

 protected:
  explicit IAStatus(ActionType id) : statusID(id) {}
  // A state that cannot work without its configuration's target object: an empty table, no ball,
  // no sound, speeds 0, and the template is reported by the validator.
  void LeaveUnconfigured(ActionType type);
};
