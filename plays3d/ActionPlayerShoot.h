#pragma once
// The user's own footballer kicking where the accepted swipe aimed. He steps in 0.35 s to a spot
// behind the ball and to one side of the shot line, turned to the target, and plays the shot (an
// aim farther than 45 units) or the pass; the ball leaves at the kick's event. His contact
// colliders stay off for the whole kick, and come back only in match plays: in a training he must
// not take the rebound of his own shot.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "plays3d/IAStatus.h"
#include "plays3d/PlayDirector.h"

namespace platform {
class Component;
}

class TouchSwipeLauncher;

class ActionPlayerShoot : public IAStatus {
 public:
  static constexpr float kRunUpDistance = 1.5f;
  // The run-up spot, turned from the shot line about the vertical.
  static constexpr float kRunUpYaw = -135.0f;
  static constexpr float kShotReach = 45.0f;
  static constexpr const char* kTrigger = "NpcTrigger";
  static constexpr const char* kCollision = "NpcCollision";

  ActionPlayerShoot() : IAStatus(ActionType::ActionPlayerShoot) {}

  platform::Vector3 m_initPosition;
  platform::Vector3 m_finalPosition;
  platform::Quaternion m_initRotation;
  platform::Quaternion m_finalRotation;
  float m_initTime = 0.0f;
  float m_lerpTime = 0.35f;
  bool m_adjustPosition = false;
  platform::Handle<TouchSwipeLauncher> m_touchSwipeLauncher;

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  void OnAnimEvent(NPCBaseController& npc, MoveIAController& mover);
  void OnAnimFinished(NPCBaseController& npc, MoveIAController& mover);

  PlayDirector* JugadasManager() const { return m_jugadasManager.Get(); }

 private:
  static void EnableContactColliders(NPCBaseController& npc, bool enabled);

  PlayDirectorRef m_jugadasManager;
};
