/*
 * Runs a footballer's part in the celebration. Entry flags the play director, starts the tap latch
 * and picks one of four roles: scorer, opponent, nearby teammate or distant one. The first and
 * third run to a target in the update and start their animation on arrival; the other two start
 * theirs through a delayed routine. When an animation finishes, its callback sets the run back,
 * which the update then carries out. Taps cross from the frame to the physics step through one
 * flag.
 */
#include "plays3d/ActionCelebration.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIParticles.h"
#include "plays3d/BallShooter.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/PlayDirector.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Both ends can be drawn, so the values between them must be animations that suit the caller.
AnimState Draw(AnimState first, AnimState last) {
  return static_cast<AnimState>(
      platform::Random::IntInclusive(static_cast<int>(first), static_cast<int>(last)));
}

AnimState Joy() { return Draw(AnimState::Animar, AnimState::CorrerCuneo); }

// True only in the frame the press begins, so a held finger or button does not count again.
bool PointerWentDown() {
  const platform::Input& input = platform::Input::Current();
  if (input.MouseButtonDown(platform::MouseButton::Left)) return true;
  for (const platform::Touch& touch : input.Touches()) {
    if (touch.phase == platform::TouchPhase::Began) return true;
  }
  return false;
}

// Null when there is no ball or nobody has scored, so callers need no check of their own.
const GameObject* ScorerOf(const BallShooter* ball) {
  const platform::Component* scorer = ball ? ball->Goleador() : nullptr;
  return scorer ? &scorer->GetGameObject() : nullptr;
}

}  // namespace

Actions ActionCelebration::getBaseActions() const {
  Actions actions;
  // The one way out of the celebration.
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

// The tap flag is left alone here; entry clears it.
void ActionCelebration::resetIA() {
  IAStatus::resetIA();
  m_moveToTarget = false;
  m_followTarget = false;
  m_runBack = false;
}

void ActionCelebration::onSet(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  platform::Engine& engine = npc.GetEngine();
  m_jugadasManager = PlayDirectorRef::Find(engine);
  // The play's end waits longer for a celebration.
  if (PlayDirector* director = Director()) director->bCelebracion = true;
  m_particulasCelebracion = engine.Find(kConfettiPath);
  if (mover) mover->EnableIK(false);

  // An earlier latch may still be waiting for the end of the frame. On re-entry it would find this
  // state current again and carry on beside the new one.
  npc.StopRoutine(m_tapLatch);
  m_tapped = false;
  m_tapLatch = npc.StartRoutine(LatchTaps(&npc, this));
  // The latch is already running by now, so a tap ends the play even for a footballer without a
  // mover.
  if (!mover) return;

  const BallShooter* ball = m_oBallShooter.Get();
  const GameObject* scorer = ScorerOf(ball);
  if (scorer == &npc.GetGameObject()) {
    // No celebration spots: he runs to the origin.
    mover->destIAPosition = npc.GetClosestCelebrationTarget();
    // The animation waits until he arrives, so no routine is started here.
    m_moveToTarget = true;
    return;
  }
  if (npc.info.team == NpcTeam::Defensor) {
    mover->ResetAnimatorValues();
    npc.StartRoutine(LanzarAnim(mover, Draw(AnimState::DobleManos, AnimState::Vuelta),
                                platform::Random::Float(0.0f, kMaxAnimDelay)));
    return;
  }
  if (scorer &&
      Vector3::Distance(npc.GetTransform().Position(), scorer->GetTransform().Position()) < kJoinDistance) {
    m_followTarget = true;
    return;
  }
  // Also the case when no scorer is known.
  npc.StartRoutine(LanzarAnim(mover, Joy(), platform::Random::Float(0.0f, kMaxAnimDelay)));
}

void ActionCelebration::PlayCelebration(MoveIAController& mover, AnimState anim) {
  mover.doAnim(anim, true, [](NPCBaseController& npc, MoveIAController& legs) {
    // The state is looked up again when the animation ends, so the callback holds no pointer to
    // it.
    if (auto* self = static_cast<ActionCelebration*>(npc.FindState(ActionType::ActionCelebration))) {
      self->OnAnimFinished(npc, legs);
    }
  });
}

platform::Routine ActionCelebration::LanzarAnim(platform::Handle<MoveIAController> mover, AnimState anim,
                                                float delay) {
  co_await platform::WaitForSeconds{delay};
  if (MoveIAController* legs = mover.Get()) PlayCelebration(*legs, anim);
}

void ActionCelebration::OnAnimFinished(NPCBaseController& npc, MoveIAController& mover) {
  // Reset or sent on meanwhile: his new state owns where he goes.
  if (npc.CurrentStateID() != ActionType::ActionCelebration) return;
  // He keeps his x and heads for the fixed z, which takes him straight along the pitch.
  mover.destIAPosition = {npc.GetTransform().Position().x, 0.0f, kRunBackZ};
  m_runBack = true;
}

void ActionCelebration::updateIA(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  if (mover) {
    const Vector3 at = npc.GetTransform().Position();
    if (m_moveToTarget) {
      mover->moveWithSpeed(kCelebrationSpeed);
      if (Vector3::Distance(at, mover->destIAPosition) < kAtSpot) {
        mover->ResetAnimatorValues();
        PlayCelebration(*mover, Draw(AnimState::CorrerCuneo, AnimState::VolteretaLateral));
        // Cleared on arrival so that the animation starts once.
        m_moveToTarget = false;
      }
    }
    if (m_followTarget) {
      if (const GameObject* scorer = ScorerOf(m_oBallShooter.Get())) {
        // Refreshed on each step because the scorer is running too. Should he no longer be found,
        // the last destination stands.
        mover->destIAPosition = scorer->GetTransform().Position();
      }
      mover->moveWithSpeed(kCelebrationSpeed);
      if (Vector3::Distance(at, mover->destIAPosition) < kBesideScorer) {
        mover->ResetAnimatorValues();
        PlayCelebration(*mover, Joy());
        m_followTarget = false;
      }
    }
    if (m_runBack) mover->moveWithSpeed(curSpeed);
  }
  if (m_tapped) {
    // Cleared before acting, so one press ends the play and restarts the confetti once.
    m_tapped = false;
    RestartConfetti();
    if (PlayDirector* director = Director()) director->FinalizarTimerJugada();
  }
}

void ActionCelebration::RestartConfetti() {
  GameObject* confetti = m_particulasCelebracion.Get();
  if (!confetti) return;
  // Off and on again, so that confetti already showing is switched afresh before it plays.
  confetti->SetActive(false);
  confetti->SetActive(true);
  // Switching it back on does not start a burst by itself.
  if (auto* burst = confetti->GetComponent<platform::UIParticles>()) burst->Play();
  if (auto* system = confetti->GetComponent<platform::ParticleSystem>()) system->Play();
}

platform::Routine ActionCelebration::LatchTaps(platform::Handle<NPCBaseController> npc,
                                               ActionCelebration* self) {
  while (true) {
    // The end of the frame sees this frame's input, which the next physics step reads.
    co_await platform::EndOfFrame{};
    const NPCBaseController* footballer = npc.Get();
    // This test comes before the raw pointer is used: it is followed only while the footballer
    // exists and is in this state. Leaving the state therefore ends the routine at its next wake.
    if (!footballer || footballer->CurrentState() != self) co_return;
    // Only ever set here, so a press stays noted through frames that have no physics step.
    if (PointerWentDown()) self->m_tapped = true;
  }
}
