/*
 * Sets up a footballer in the wall: entry turns him to the ball in one go and hands the delayed
 * animation to a routine. Nothing here runs per step, so he keeps that facing until a transition
 * takes him elsewhere.
 */
#include "plays3d/ActionAwaitingBarrera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "plays3d/BallShooter.h"
#include "plays3d/NPCBaseController.h"

using platform::Vector3;

Actions ActionAwaitingBarrera::getBaseActions() const {
  Actions actions;
  // Wanting the ball and going passive both lead to the jump.
  actions.Add(IATransition::IWantTheBall, ActionType::ActionSaltoBarrera);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::GoPassive, ActionType::ActionSaltoBarrera);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

void ActionAwaitingBarrera::onSet(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  if (const BallShooter* ball = m_oBallShooter.Get()) {
    platform::Transform& body = npc.GetTransform();
    const Vector3 toBall = ball->GetTransform().Position() - body.Position();
    const Vector3 flat(toBall.x, 0.0f, toBall.z);
    // With the ball straight above or below him there is no direction to face, so he keeps his
    // rotation.
    if (flat.SqrMagnitude() > 0.0f) body.Rotation(platform::Quaternion::LookRotation(flat));
  }
  const auto anim = static_cast<AnimState>(platform::Random::IntInclusive(
      static_cast<int>(AnimState::BarreraParado1), static_cast<int>(AnimState::BarreraParado2)));
  npc.StartRoutine(LanzarAnim(mover, anim, platform::Random::Float(0.0f, kMaxAnimDelay)));
}

platform::Routine ActionAwaitingBarrera::LanzarAnim(platform::Handle<MoveIAController> mover, AnimState anim,
                                                    float delay) {
  // The mover is looked up only after the wait, as it may be destroyed during it.
  co_await platform::WaitForSeconds{delay};
  if (MoveIAController* legs = mover.Get()) legs->doAnim(anim, true);
}
