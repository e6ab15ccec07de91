/*
 * Runs a jump followed by a short walk away. onSet starts a random jump, whose end starts a
 * delayed routine on the footballer; the routine picks a destination and raises m_randomMove.
 * Until that flag is up updateIA does nothing, so the jump plays undisturbed; afterwards it walks
 * him to the destination and sends him to wait.
 */
#include "plays3d/ActionSaltoBarrera.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::Vector3;

namespace {

// Offsets no longer than this count as no direction, which avoids dividing by a length near zero.
constexpr float kSamePoint = 0.00001f;

}  // namespace

Actions ActionSaltoBarrera::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::IWantTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::ImCloseTheBall, ActionType::ActionPursueBall);
  actions.Add(IATransition::IGetTheBall, ActionType::ActionControlBall);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  return actions;
}

void ActionSaltoBarrera::onSet(NPCBaseController&, platform::GameObject*, MoveIAController* mover) {
  if (!mover) return;
  mover->EnableIK(false);
  // The draw covers the whole range between the two values, so an enumerator placed between them
  // would be drawn too.
  const auto jump = static_cast<AnimState>(platform::Random::IntInclusive(
      static_cast<int>(AnimState::BarreraSalto1), static_cast<int>(AnimState::BarreraSalto2)));
  mover->doAnim(jump, false,
                [this](NPCBaseController& npc, MoveIAController& legs) { OnSaltoFinalizado(npc, legs); });
}

void ActionSaltoBarrera::OnSaltoFinalizado(NPCBaseController& npc, MoveIAController& mover) {
  const BallShooter* ball = m_oBallShooter.Get();
  // The jump can end after the play is over or after he has left this state, and then no walk is
  // started.
  if (!ball || !ball->bEnJuego || npc.CurrentStateID() != ActionType::ActionSaltoBarrera) return;
  npc.StartRoutine(CalcularDireccionMovimiento(&npc, &mover, platform::Random::Float(0.0f, kMaxMoveDelay)));
}

platform::Routine ActionSaltoBarrera::CalcularDireccionMovimiento(platform::Handle<NPCBaseController> npc,
                                                                  platform::Handle<MoveIAController> mover,
                                                                  float delay) {
  co_await platform::WaitForSeconds{delay};
  NPCBaseController* footballer = npc.Get();
  MoveIAController* legs = mover.Get();
  if (!footballer || !legs) co_return;
  // The routine is static and looks the state up again after the wait, so it holds no pointer to
  // it across the delay.
  auto* self = static_cast<ActionSaltoBarrera*>(footballer->FindState(ActionType::ActionSaltoBarrera));
  if (!self) co_return;
  const Vector3 at = footballer->GetTransform().Position();
  const float x = platform::Random::Float(at.x - 1.0f, at.x + 1.0f);
  const float z = platform::Random::Float(at.z - 1.0f, at.z + 1.0f);
  const Vector3 away = Vector3(x, at.y, z) - at;
  const float length = away.Magnitude();
  // The random point gives only a direction, which is stretched to 20 units: an offset of (0.3,
  // 0.4) has length 0.5 and becomes (12, 16). With no direction the destination is his own place,
  // and updateIA counts him as arrived at once.
  legs->destIAPosition = length > kSamePoint ? at + away * (kWalkOff / length) : at;
  self->m_randomMove = true;
  legs->EnableIK(true);
}

void ActionSaltoBarrera::updateIA(NPCBaseController& npc, platform::GameObject*, MoveIAController* mover) {
  if (!m_randomMove || !mover) return;
  std::optional<Vector3> lookAt;
  if (const BallShooter* ball = m_oBallShooter.Get()) lookAt = ball->GetTransform().Position();
  mover->moveWithSpeed(curSpeed - kSpeedDrop, lookAt);
  if (Vector3::Distance(npc.GetTransform().Position(), mover->destIAPosition) < kArrival) {
    // Clearing the flag makes a later visit wait for its own jump before walking.
    m_randomMove = false;
    mover->ResetAnimatorValues();
    npc.setTransition(IATransition::Go2Sleep);
  }
}
