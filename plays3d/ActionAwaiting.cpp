/*
 * Keeps a footballer standing and turning to the ball. Entry stops his legs and may start the idle
 * routine, while the update handles the turning on its own. The routine is static and works
 * through handles, so it does not depend on this state still being current.
 */
#include "plays3d/ActionAwaiting.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::Quaternion;
using platform::Vector3;

Actions ActionAwaiting::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::ILostTheBall, ActionType::ActionCoverPosition);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::PlayerShoot, ActionType::ActionPlayerShoot);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionAwaiting::onSet(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  if (mover) mover->moveWithSpeed(0.0f);
  // The player's own footballer gets no idle one-shots; he still turns to the ball in the update.
  if (npc.info.team == NpcTeam::PlayerPrincipal) return;
  npc.StartRoutine(IdleRoutine(&npc, mover, m_oBallShooter));
}

void ActionAwaiting::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController*) {
  const BallShooter* ball = m_oBallShooter.Get();
  if (!ball) return;
  platform::Transform& body = npc.GetTransform();
  // Turned about the vertical only: the look rotation's tilt and roll are dropped.
  Quaternion look = Quaternion::LookRotation(ball->GetTransform().Position() - body.Position());
  // Keeping y and w alone leaves a turn about the vertical, but shortens the quaternion, hence the
  // normalising.
  look.x = 0.0f;
  look.z = 0.0f;
  look = look.Normalized();
  // The fraction applies to the angle still left, so the turn slows as he lines up: a step of 0.02
  // s covers 0.02 * 4 = 8% of it.
  body.Rotation(Quaternion::Slerp(body.Rotation(), look, platform::Time::Delta() * kTurnRate));
}

platform::Routine ActionAwaiting::IdleRoutine(platform::Handle<NPCBaseController> npc,
                                              platform::Handle<MoveIAController> mover,
                                              platform::Handle<BallShooter> ball) {
  while (true) {
    // Drawn again on every pass, which keeps the footballers from fidgeting in step.
    co_await platform::WaitForSeconds{platform::Random::Float(kMinIdleWait, kMaxIdleWait)};
    if (const BallShooter* shooter = ball.Get(); shooter && shooter->bJugadaPendiente) co_return;
    // Looked up after the wait, since either object may have gone in the meantime.
    NPCBaseController* footballer = npc.Get();
    MoveIAController* legs = mover.Get();
    if (!footballer || !legs) co_return;
    AnimState idle = AnimState::IdleSaltitos;
    // Defenders keep to the one idle; the others draw from the whole range, both ends included, so
    // the enum values in between must be idles too.
    if (footballer->info.team != NpcTeam::Defensor) {
      idle = static_cast<AnimState>(platform::Random::IntInclusive(
          static_cast<int>(AnimState::IdleSaltitos), static_cast<int>(AnimState::IdlePedirBalon)));
    }
    legs->doAnim(idle, true);
  }
}
