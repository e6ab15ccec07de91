/*
 * Decides what a receiver does with the ball and plays it out. Entry measures the angle to goal
 * and the ball's height and stores the choice in m_currentControlAction, which the later steps all
 * consult. A first-time strike leaves at once through IGetTheBall; the other choices start a
 * control clip while the updates slide him under the ball. The clip's event releases the ball, and
 * its end shoots, starts the turn, or ends the play. Callbacks carry this sequence, so control
 * passes from clip to clip rather than through the updates.
 */
#include "plays3d/ActionControlBall.h"

#include <algorithm>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/SoundMNG.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/physics/Rigidbody.h"
#include "plays3d/ActionShoot.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

void LogChoice(const char* line, float angle) {
  // Leaves before the string is built, so the text costs nothing with debugging off. The closing
  // bracket added below matches the one opened in each line passed in.
  if (!Debugger::Enabled()) return;
  Debugger::Log(DebugTags::AI, std::string(line) + platform::text::FormatFloat(angle) + ")");
}

}  // namespace

ActionControlBall::ActionControlBall()
    : IAStatus(ActionType::ActionControlBall),
      m_animatorHightParameter(platform::Animator::StringToHash("Hight")) {}

Actions ActionControlBall::getBaseActions() const {
  Actions actions;
  // Raised from here, IGetTheBall means he is ready to strike, so it leads to the shot and not
  // back into control.
  actions.Add(IATransition::IGetTheBall, ActionType::ActionShoot);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

// The order of the tests matters: offside overrides everything, a defender never reaches the
// distance test, and an attacker's angle counts only within kShotDistance. A defender at 130
// degrees strikes first time with h at 0.2, but controls first at 0.4. An attacker 100 units out
// strikes at 80 degrees, controls and shoots at 100, and turns at 130.
ActionControlBall::ControlType ActionControlBall::Choose(const NPCBaseController& npc, float angle,
                                                         float h) const {
  if (npc.InFueraJuego) {
    Debugger::Log(DebugTags::AI, "-------FUERA DE JUEGOOOO");
    return ControlType::Control;
  }
  if (npc.info.team == NpcTeam::Defensor) {
    const bool away = angle > kClearanceAngle;
    if (away && h < kLowForFirstTime) {
      LogChoice("------DESPEJE DIRECTOOOOO (ANGULO: ", angle);
      return ControlType::DisparoDirecto;
    }
    LogChoice(
        away ? "--------DESPEJE DIRECTOOOOO BOLA ALTA (ANGULO: " : "--------CONTROL Y DESPEJEEEEE (ANGULO: ",
        angle);
    return ControlType::ControlDisparo;
  }
  if (ballstates::DistanceToGoal(npc) > kShotDistance) {
    Debugger::Log(DebugTags::AI, "-------SOLO CONTROOOOOL");
    return ControlType::Control;
  }
  if (angle < kShotAngle) {
    LogChoice("-----DISPARO DIRECTOOOOOOOO (ANGULO: ", angle);
    return ControlType::DisparoDirecto;
  }
  if (angle < kClearanceAngle) {
    LogChoice("-----CONTROL Y DISPARO (ANGULO: ", angle);
    return ControlType::ControlDisparo;
  }
  LogChoice("-----CONTROL, GIRO Y DISPAROOO (ANGULO: ", angle);
  return ControlType::ControlGiroDisparo;
}

void ActionControlBall::onSet(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  BallShooter* ball = m_oBallShooter.Get();
  const float angle = ballstates::AngleToGoal(npc);
  // Height as a share of kHeightScale: a ball at 4 units gives 0.4, anything above 10 gives 1.
  // Without a ball it is 0, which counts as low.
  const float h = ball ? std::clamp(ball->GetTransform().Position().y / kHeightScale, 0.0f, 1.0f) : 0.0f;
  m_currentControlAction = Choose(npc, angle, h);

  SoundMNG* sound = m_soundManager.Get();
  if (npc.InFueraJuego || npc.info.team == NpcTeam::Defensor) {
    if (sound) sound->SoundUy();
  } else {
    if (sound) sound->SoundSfxPase2();
    // The length marked is the straight line between the curve's ends, not the path flown; without
    // a ball it is 0.
    ballstates::MarkPase(ball ? Vector3::Distance(ball->vCurveStart, ball->vCurveEnd) : 0.0f);
  }

  // A first-time strike skips StartControl, so no clip will release the ball later; that is why
  // ActivateRB is called here, ahead of the transition.
  if (m_currentControlAction == ControlType::DisparoDirecto) {
    if (ball) ball->ActivateRB();
    npc.setTransition(IATransition::IGetTheBall);
    return;
  }
  if (mover) StartControl(npc, *mover, h);
}

void ActionControlBall::StartControl(NPCBaseController& npc, MoveIAController& mover, float h) {
  mover.setAnimatorValue(m_animatorHightParameter, h);
  const bool low = h < kLowForControl;
  platform::GameObject* point = npc.testNullPosition.Get();
  // The control point has to be moved before its world position is read below, or the slide would
  // be worked out from the previous control's point.
  if (point) point->GetTransform().LocalPosition(low ? c_CONTROL_BAJO_POSITION : c_CONTROL_ALTO_POSITION);
  m_startTime = ballstates::Now();
  const Vector3 n = npc.GetTransform().Position();
  m_initialPosition = n;
  // Where he must stand for his control point to lie over the ball.
  const BallShooter* ball = m_oBallShooter.Get();
  const Vector3 b = ball ? ball->GetTransform().Position() : n;
  const Vector3 p = point ? point->GetTransform().Position() : n;
  // Moves him by the gap between control point and ball. Standing at (10, 0, 20) with the point at
  // (11.25, 0.75, 21.75) and the ball at (12, 0.5, 22), he ends at (10.75, 0, 20.25). Height is
  // left out so that he stays on the ground.
  m_finalPosition = {b.x - p.x + n.x, 0.0f, b.z - p.z + n.z};
  // Both callbacks capture this state by pointer, so it must outlive the clip.
  mover.doAnim(
      low ? AnimState::ControlParadoBajo : AnimState::ControlParadoPecho, false,
      [this](NPCBaseController& who, MoveIAController& legs) { AnimControlFinished(who, legs); },
      [this](NPCBaseController& who, MoveIAController& legs) { AnimControlEvent(who, legs); });
}

void ActionControlBall::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController*) {
  // These two choices never set up a slide, so the stored positions could belong to an earlier
  // reception.
  if (m_currentControlAction == ControlType::None || m_currentControlAction == ControlType::DisparoDirecto)
    return;
  // With m_lerpTime at 0.25, an eighth of a second after the start gives 0.5, halfway. The clamp
  // keeps a late step from overshooting the final position.
  const float t = std::clamp((ballstates::Now() - m_startTime) / m_lerpTime, 0.0f, 1.0f);
  npc.GetTransform().Position(Vector3::Lerp(m_initialPosition, m_finalPosition, t));
}

void ActionControlBall::AnimControlEvent(NPCBaseController&, MoveIAController& mover) {
  Debugger::Log(DebugTags::AI, "CONTROL EVENT FIRED!");
  mover.setRootAnimation(true);
  if (BallShooter* ball = m_oBallShooter.Get()) ball->ActivateRB();
}

void ActionControlBall::AnimControlFinished(NPCBaseController& npc, MoveIAController& mover) {
  Debugger::Log(DebugTags::AI, "CONTROL FINISHED!");
  switch (m_currentControlAction) {
    case ControlType::ControlGiroDisparo:
      mover.doAnim(
          AnimState::Giro180, true,
          [this](NPCBaseController& who, MoveIAController& legs) { AnimGiroFinished(who, legs); },
          [this](NPCBaseController& who, MoveIAController& legs) { AnimGiroEvent(who, legs); });
      return;
    case ControlType::ControlDisparo:
      npc.setTransition(IATransition::IGetTheBall);
      return;
    // Of the choices that start a control clip, only Control gets this far: he keeps the ball, and
    // the play is over.
    default:
      break;
  }
  npc.setTransition(IATransition::Go2Sleep);
  if (BallShooter* ball = m_oBallShooter.Get()) ball->bEnJuego = false;
  if (npc.InFueraJuego) mover.doAnim(AnimState::DobleManos, true);
}

void ActionControlBall::AnimGiroEvent(NPCBaseController& npc, MoveIAController&) {
  Debugger::Log(DebugTags::AI, "GIRO EVENT FIRED!");
  const BallShooter* ball = m_oBallShooter.Get();
  if (platform::Rigidbody* body = ball ? ball->Body() : nullptr) {
    // The impulse is negative, so facing (0, 0, 1) the ball is pushed by (0, 0, -18).
    body->AddForce(npc.GetTransform().Forward() * kGiroImpulse, platform::ForceMode::Impulse);
  }
}

void ActionControlBall::AnimGiroFinished(NPCBaseController& npc, MoveIAController&) {
  Debugger::Log(DebugTags::AI, "GIRO FINISHED!");
  // The same transition as after a plain control, so both ways end in ActionShoot.
  npc.setTransition(IATransition::IGetTheBall);
}
