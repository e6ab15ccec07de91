#pragma once
// Moving up with the play: every footballer who is not his side's chaser when a shot starts runs
// three quarters of the way towards where the ball will land, along a line halfway between the
// pitch's long axis and the landing point. Landing within the dead band in z, he stays put. Each
// entry sets off after a short random delay at a speed drawn around the one he had, so that the
// side does not move as one block.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"

class ActionFollowPlay : public IAStatus {
 public:
  static constexpr float c_DEATH_ZONE_LENGTH = 10.0f;
  static constexpr float kShareOfTheWay = 0.75f;
  static constexpr float kSpeedSpread = 1.0f;
  static constexpr float kMaxStartDelay = 0.3f;
  static constexpr float kArriveDistance = 1.0f;

  ActionFollowPlay() : IAStatus(ActionType::ActionFollowPlay) {}

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void checkWorld(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  // Where a footballer at `from` goes for a ball landing at `landing`.
  static platform::Vector3 Destination(const platform::Vector3& from, const platform::Vector3& landing);
  // Runs on the footballer and outlives the visit: a late one sets up his next visit.
  static platform::Routine StartDelay(platform::Handle<NPCBaseController> npc, float seconds, float speed);

  bool m_canMove = false;
};
