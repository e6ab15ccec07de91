/*
 * Plays one kick from a plan made on entering. onSet fixes both ends of the run-up and starts the
 * animation; updateIA then slides the body between them directly, without the mover. The ball is
 * launched from the animation's event, and the end of the animation hands him on to the next
 * state. The two callbacks capture this object, so it has to outlive the animation.
 */
#include "plays3d/ActionPlayerShoot.h"

#include <algorithm>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "plays3d/ActionShoot.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/PlayDirector.h"
#include "plays3d/TouchSwipeLauncher.h"

using platform::Quaternion;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

Actions ActionPlayerShoot::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

// Switches every collider found on the two named children, so a child with several is covered; a
// child that is missing is skipped.
void ActionPlayerShoot::EnableContactColliders(NPCBaseController& npc, bool enabled) {
  for (const char* name : {kTrigger, kCollision}) {
    platform::GameObject* child = npc.GetGameObject().FindChild(name, true);
    if (!child) continue;
    for (platform::Collider* collider : child->GetComponents<platform::Collider>())
      collider->Enabled(enabled);
  }
}

void ActionPlayerShoot::onSet(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  BallShooter* ball = m_oBallShooter.Get();
  m_touchSwipeLauncher = ball ? ball->GetComponent<TouchSwipeLauncher>() : nullptr;
  m_jugadasManager = PlayDirectorRef::Find(npc.GetEngine());
  EnableContactColliders(npc, false);

  platform::Transform& body = npc.GetTransform();
  // The fallbacks chain: with no ball his own position stands in for it, and with no swipe the
  // target is that same point. The shot length is then 0 and the pass is played.
  const Vector3 b = ball ? ball->GetTransform().Position() : body.Position();
  const TouchSwipeLauncher* swipe = m_touchSwipeLauncher.Get();
  const Vector3 target = swipe ? swipe->ShootTarget : b;
  m_initRotation = body.Rotation();
  m_finalRotation = ballstates::FlatLook(target - body.Position());
  m_initPosition = body.Position();
  const Vector3 line(target.x - b.x, 0.0f, target.z - b.z);
  // Turning the line by 135 degrees leaves the spot about 1.06 units behind the ball and 1.06 to
  // the side (1.5 times 0.707).
  const Vector3 behind = Quaternion::AngleAxis(kRunUpYaw, Vector3::Up()) * line.Normalized();
  m_finalPosition = {b.x + behind.x * kRunUpDistance, 0.0f, b.z + behind.z * kRunUpDistance};
  m_initTime = ballstates::Now();
  m_adjustPosition = true;
  if (!mover) return;
  // The length is measured from the ball, not from the footballer, and exactly 45 still plays the
  // pass.
  const AnimState kick = Vector3::Distance(target, b) > kShotReach ? AnimState::DisparoJugadorPrincipal
                                                                   : AnimState::PaseJugadorPrincipal;
  mover->doAnim(
      kick, false, [this](NPCBaseController& who, MoveIAController& legs) { OnAnimFinished(who, legs); },
      [this](NPCBaseController& who, MoveIAController& legs) { OnAnimEvent(who, legs); });
}

void ActionPlayerShoot::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController*) {
  if (!m_adjustPosition) return;
  const float t = (ballstates::Now() - m_initTime) / m_lerpTime;
  npc.GetTransform().SetPositionAndRotation(
      Vector3::Lerp(m_initPosition, m_finalPosition, std::clamp(t, 0.0f, 1.0f)),
      Quaternion::Slerp(m_initRotation, m_finalRotation, t));
  // The flag drops after the pose has been applied, so the step that reaches t = 1 still puts him
  // on the final spot; from then on the body is left alone.
  if (t >= 1.0f) m_adjustPosition = false;
}

void ActionPlayerShoot::OnAnimEvent(NPCBaseController& npc, MoveIAController&) {
  BallShooter* ball = m_oBallShooter.Get();
  const TouchSwipeLauncher* swipe = m_touchSwipeLauncher.Get();
  if (!ball || !swipe) return;
  if (!ball->bEnJuego) {
    Debugger::Log(DebugTags::AI, npc.info.name + ": the play is over, no kick");
    return;
  }
  // The aim is read again at the event, while the run-up and the facing keep the one read in
  // onSet.
  ball->LaunchBall(ball->GetTransform().Position(), swipe->ShootTarget, &npc);
  ball->TouchSwipePoints.clear();
}

void ActionPlayerShoot::OnAnimFinished(NPCBaseController& npc, MoveIAController&) {
  if (const PlayDirector* director = JugadasManager(); director && director->EsPartido()) {
    EnableContactColliders(npc, true);
  }
  // The animation may end after he has moved to another state, which this transition must not
  // disturb.
  if (npc.CurrentStateID() == ActionType::ActionPlayerShoot) npc.setTransition(IATransition::Go2Sleep);
}
