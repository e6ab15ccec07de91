/*
 * Holds the timing, aiming and play-marking helpers that the kicking states share, and the state
 * for an ordinary shot or clearance. onSet fixes the target and the pose beside the ball and
 * starts the animation, while updateIA blends the body into that pose. BallImpacted launches the
 * ball at the stored target and sets m_struck, which ShootAnimFinished reads to decide whether a
 * clearance really happened.
 */
#include "plays3d/ActionShoot.h"

#include <algorithm>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/PlayDirector.h"

using platform::Quaternion;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace ballstates {

// Start times and progress both have to come from this clock, since the states subtract one
// reading from another.
float Now() { return static_cast<float>(platform::Time::Elapsed()); }

float AngleToGoal(const NPCBaseController& npc) {
  const platform::GameObject* goal = npc.porteria.Get();
  // Without a goal he counts as facing it, so ActionRemateAlto chooses the header over the bicycle
  // kick.
  if (!goal) return 0.0f;
  const platform::Transform& body = npc.GetTransform();
  return Vector3::Angle(body.Forward(), goal->GetTransform().Position() - body.Position());
}

float DistanceToGoal(const NPCBaseController& npc) {
  const platform::GameObject* goal = npc.porteria.Get();
  // Without a goal the distance is taken to the origin.
  const Vector3 at = goal ? goal->GetTransform().Position() : Vector3::Zero();
  return Vector3::Distance(npc.GetTransform().Position(), at);
}

Quaternion FlatLook(const Vector3& direction) {
  // Dropping the height keeps the body upright: he turns about the vertical and does not lean
  // towards a high or low target.
  return Quaternion::LookRotation({direction.x, 0.0f, direction.z});
}

// Records a pass with the director, if there is one. The flags are only raised here, and a span of
// exactly kLongPass is not yet long.
void MarkPase(float curveSpan) {
  if (PlayDirector* director = PlayDirectorRef::Find(platform::Engine::Current()).Get()) {
    director->bPase = true;
    if (curveSpan > kLongPass) director->bPaseLargo = true;
  }
}

void MarkEnemigo() {
  if (PlayDirector* director = PlayDirectorRef::Find(platform::Engine::Current()).Get())
    director->bEnemigo = true;
}

}  // namespace ballstates

Actions ActionShoot::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

void ActionShoot::onSet(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  const BallShooter* ball = m_oBallShooter.Get();
  const Vector3 b = ball ? ball->GetTransform().Position() : Vector3::Zero();
  platform::Transform& body = npc.GetTransform();
  const Vector3 n = body.Position();
  Vector3 target;
  if (npc.info.team == NpcTeam::Atacante) {
    // The offset is subtracted along the world axes and is not turned with the shot, so he stands
    // on the same side of the ball whatever the target.
    m_finalPosition = {b.x - c_TIRO_POSITION.x, 0.0f, b.z - c_TIRO_POSITION.z};
    target = npc.CalcularDireccionDisparo();
  } else {
    m_finalPosition = {b.x - c_DESPEJE_POSITION.x, 0.0f, b.z - c_DESPEJE_POSITION.z};
    target = {n.x, 0.0f, n.z + c_DISTANCIA_DESPEJE};
  }
  // The target is settled now and used at contact, so movement during the swing does not change
  // the aim.
  m_direccionDisparo = target;
  m_finalRotation = ballstates::FlatLook(target - n);
  m_initPosition = n;
  m_initRotation = body.Rotation();
  m_initTime = ballstates::Now();
  // A swing that never reaches the ball must not inherit the result of an earlier visit.
  m_struck = false;
  if (!mover) return;
  mover->doAnim(
      AnimState::ShootIdle, false,
      [this](NPCBaseController& who, MoveIAController& legs) { ShootAnimFinished(who, legs); },
      [this](NPCBaseController& who, MoveIAController& legs) { BallImpacted(who, legs); });
}

void ActionShoot::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController*) {
  // Clamping holds him in the final pose on every update after the blend has ended, for as long as
  // he stays in this state.
  const float t = std::clamp((ballstates::Now() - m_initTime) / m_lerpTime, 0.0f, 1.0f);
  npc.GetTransform().SetPositionAndRotation(Vector3::Lerp(m_initPosition, m_finalPosition, t),
                                            Quaternion::Slerp(m_initRotation, m_finalRotation, t));
}

void ActionShoot::BallImpacted(NPCBaseController& npc, MoveIAController& mover) {
  // This comes before the check of the play, so it takes effect even when no shot follows.
  mover.setRootAnimation(true);
  BallShooter* ball = m_oBallShooter.Get();
  if (!ball || !ball->bEnJuego) {
    Debugger::Log(DebugTags::AI, npc.info.name + ": the play is over, no shot");
    return;
  }
  if (IAComunicator* coordinator = m_oIA.Get())
    coordinator->DisableCollidersWhileShooting(kCollidersOffSeconds);
  ball->LaunchBall(ball->GetTransform().Position(), m_direccionDisparo, &npc);
  m_struck = true;
}

void ActionShoot::ShootAnimFinished(NPCBaseController& npc, MoveIAController&) {
  Debugger::Log(DebugTags::AI, "ATTACK FINISHED!");
  BallShooter* ball = m_oBallShooter.Get();
  // After a goal he is not put to sleep. A missing ball counts as no goal.
  if (!ball || !ball->bGol) npc.setTransition(IATransition::Go2Sleep);
  // Only a defender who really struck the ball marks the play and takes the ball out of it; a
  // swing cut short by the end of the play changes neither.
  if (npc.info.team != NpcTeam::Defensor || !m_struck) return;
  ballstates::MarkEnemigo();
  if (ball) ball->bEnJuego = false;
}
