/*
 * Times a header or a bicycle kick against a ball on its curve. onSet chooses the move and either
 * gives up at once or starts LanzarRemate, which waits out the spare time and then starts the
 * animation. That animation calls BallImpacted at contact and ShootAnimFinished at the end, with
 * m_ballImpacted carrying the outcome from one to the other. Meanwhile updateIA turns the body for
 * a header. The routine and both callbacks use this object, so it has to outlive them.
 */
#include "plays3d/ActionRemateAlto.h"

#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/SoundMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "plays3d/ActionShoot.h"
#include "plays3d/BallShooter.h"
#include "plays3d/BocadillosManager.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/NPCBaseController.h"

using platform::Quaternion;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;
using Bocadillo = BocadillosManager::BocadilloType;

namespace {

// Shows a speech bubble at the footballer's anchor, or at his body position when he has none.
// Without the tagged manager nothing is shown.
void ShowBubble(const NPCBaseController& npc, Bocadillo type) {
  platform::GameObject* manager = platform::GameObject::FindWithTag("3DManager");
  BocadillosManager* bubbles = manager ? manager->GetComponent<BocadillosManager>() : nullptr;
  if (!bubbles) return;
  const platform::GameObject* anchor = npc.BocadilloPosition.Get();
  bubbles->MostrarBocadillo(type, anchor ? anchor->GetTransform().Position() : npc.GetTransform().Position());
}

}  // namespace

Actions ActionRemateAlto::getBaseActions() const {
  Actions actions;
  // This is the way out that onSet takes when it gives up the header.
  actions.Add(IATransition::IWantTheBall, ActionType::ActionMoveToLookingAtBall);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

void ActionRemateAlto::onSet(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  // Offside is copied on entering, so a change of npc.InFueraJuego during the wait or the jump
  // does not alter how this header is judged.
  m_inFueraJuego = npc.InFueraJuego;
  m_adjustRotation = false;
  m_ballImpacted = false;
  BallShooter* ball = m_oBallShooter.Get();
  const Vector3 meeting = mover ? mover->destIAPosition : npc.GetTransform().Position();
  float left = 0.0f;
  if (ball && ball->fVelocity > 0.0f) {
    // Time left is the distance along the curve between ball and meeting point, divided by the
    // ball's speed: points at 30 and 12 with speed 20 give 0.9 s. With no ball or no speed it
    // stays 0, and for a ball already past the point it is negative; both fall short of any lead
    // and he gives up.
    left = (ball->GetIntersectionLenght(meeting) -
            ball->GetIntersectionLenght(ball->GetTransform().Position())) /
           ball->fVelocity;
  }
  if (Debugger::Enabled())
    Debugger::Log(DebugTags::AI, "Tiempo restante " + platform::text::FormatFloat(left));

  float lead = m_tiempoRemateCabeza;
  m_tipoRemate = AnimState::RemateCabeza;
  if (npc.info.team == NpcTeam::Defensor) {
    Debugger::Log(DebugTags::AI, "Despeje de cabeza");
  } else if (ballstates::AngleToGoal(npc) < kChilenaAngle) {
    Debugger::Log(DebugTags::AI, "Remate de cabeza");
  } else {
    Debugger::Log(DebugTags::AI, "Remate de chilena");
    m_tipoRemate = AnimState::RemateChilena;
    lead = m_tiempoRemateChilena;
  }

  // The lead is how long the move runs before contact. With 0.9 s left, a header (0.5) starts
  // after 0.4 s and a bicycle kick (0.675) after 0.225 s.
  if (lead <= left && ballstates::DistanceToGoal(npc) < kMaxGoalDistance) {
    // Turning for as long as the lead makes the turn end about when the head meets the ball.
    m_lerpTime = lead;
    IAComunicator* coordinator = m_oIA.Get();
    if (coordinator) {
      // Twice the time left covers the ball's approach and as long again after contact: 1.8 s in
      // the example.
      coordinator->DisableCollidersWhileShooting(2.0f * left);
      coordinator->SayOtherTeam(npc.info.team, IATransition::ILostTheBall);
    }
    npc.StartRoutine(LanzarRemate(left - lead, &npc, mover));
    return;
  }
  Debugger::Log(DebugTags::AI, "No me da tiempo a rematar. Cambio a perseguir");
  // The destination has to be written before the transition, because the state he goes to runs to
  // whatever the mover holds.
  if (mover && ball) mover->destIAPosition = ball->vCurveEnd;
  npc.setTransition(IATransition::IWantTheBall);
}

platform::Routine ActionRemateAlto::LanzarRemate(float seconds, platform::Handle<NPCBaseController> npc,
                                                 platform::Handle<MoveIAController> mover) {
  co_await platform::WaitForSeconds{seconds};
  // The handles are resolved again after the wait, since either object may have gone in the
  // meantime.
  NPCBaseController* footballer = npc.Get();
  MoveIAController* legs = mover.Get();
  if (!footballer || !legs) co_return;
  // Only a header turns him; a bicycle kick keeps the facing he has. An attacker turns to the
  // goal, or to the origin without one, and anyone else to the fixed world forward.
  if (m_tipoRemate == AnimState::RemateCabeza) {
    platform::Transform& body = footballer->GetTransform();
    m_initRotation = body.Rotation();
    Vector3 facing = Vector3::Forward();
    if (footballer->info.team == NpcTeam::Atacante) {
      const platform::GameObject* goal = footballer->porteria.Get();
      facing = (goal ? goal->GetTransform().Position() : Vector3::Zero()) - body.Position();
    }
    m_finalRotation = ballstates::FlatLook(facing);
    m_initTime = ballstates::Now();
    m_adjustRotation = true;
  }
  legs->doAnim(
      m_tipoRemate, false, [this](NPCBaseController& who, MoveIAController& l) { ShootAnimFinished(who, l); },
      [this](NPCBaseController& who, MoveIAController& l) { BallImpacted(who, l); });
}

void ActionRemateAlto::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController*) {
  if (!m_adjustRotation) return;
  const float t = (ballstates::Now() - m_initTime) / m_lerpTime;
  if (t <= 1.0f) {
    npc.GetTransform().Rotation(Quaternion::Slerp(m_initRotation, m_finalRotation, t));
  } else {
    m_adjustRotation = false;
  }
}

void ActionRemateAlto::BallImpacted(NPCBaseController& npc, MoveIAController&) {
  BallShooter* ball = m_oBallShooter.Get();
  // The play may have ended during the wait or the jump. Leaving here with the flag false also
  // keeps ShootAnimFinished from recording a header.
  if (!ball || !ball->bEnJuego) {
    Debugger::Log(DebugTags::AI, npc.info.name + ": the play is over, no header");
    m_ballImpacted = false;
    return;
  }
  IAComunicator* coordinator = m_oIA.Get();
  const Vector3 n = npc.GetTransform().Position();
  // Within reach, the ball leaves from where it is and not from his head, so its path has no jump.
  if (Vector3::Distance(n, ball->GetTransform().Position()) <= kReach) {
    Vector3 target;
    if (npc.info.team != NpcTeam::Atacante) {
      // A clearance goes straight along z, whatever way he faces: from z = 20 it is aimed at z =
      // 170.
      target = {n.x, 0.0f, n.z + c_DISTANCIA_DESPEJE};
      ShowBubble(npc, Bocadillo::Enemigo);
    } else {
      target = npc.CalcularDireccionDisparo();
      // An offside attacker gets the offside bubble below instead of this one.
      if (!m_inFueraJuego) ShowBubble(npc, Bocadillo::Amigo);
    }
    ball->LaunchBall(ball->GetTransform().Position(), target, &npc);
    m_ballImpacted = true;
  } else {
    m_ballImpacted = false;
    ball->InicioJugadaEvent();
    if (coordinator) coordinator->DisableCollidersWhileShooting(kMissCollidersOffSeconds);
  }
  // From here on the code runs for a hit and a miss alike, so an offside attempt ends the play
  // even if he did not touch the ball.
  if (!m_inFueraJuego) return;
  ShowBubble(npc, Bocadillo::FueraJuego);
  if (SoundMNG* sound = m_soundManager.Get()) sound->SoundUy();
  ball->JugadaFinalizadaEvent();
}

void ActionRemateAlto::ShootAnimFinished(NPCBaseController& npc, MoveIAController& mover) {
  BallShooter* ball = m_oBallShooter.Get();
  if (m_ballImpacted) {
    // After a goal he is not put to sleep.
    if (!ball || !ball->bGol) npc.setTransition(IATransition::Go2Sleep);
    if (npc.info.team == NpcTeam::Defensor) {
      ballstates::MarkEnemigo();
      if (ball) ball->bEnJuego = false;
    } else {
      // The span is that of the curve the ball now has; MarkPase uses it to tell a long pass.
      ballstates::MarkPase(ball ? Vector3::Distance(ball->vCurveStart, ball->vCurveEnd) : 0.0f);
      if (ball && m_tipoRemate == AnimState::RemateCabeza) ball->bRemateCabeza = true;
    }
  }
  if (!m_inFueraJuego) return;
  mover.doAnim(AnimState::DobleManos, true);
  if (ball) ball->bEnJuego = false;
}
