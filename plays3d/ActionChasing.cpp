/*
 * Keeps a footballer's destination tied to an object that may move. Configure finds the object in
 * the configuration map and holds it by handle. Each update copies the object's current position
 * into the mover's destination, then lets the distance switch curSpeed between zero and
 * defaultSpeed before the move order goes out. The world check watches the same handle and raises
 * LostTarget once it yields nothing.
 */
#include "plays3d/ActionChasing.h"

#include <optional>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

Actions ActionChasing::getBaseActions() const {
  Actions actions;
  actions.Add(IATransition::LostTarget, ActionType::ActionAwaiting);
  actions.Add(IATransition::IWantTheBall, ActionType::ActionInterceptBall);
  actions.Add(IATransition::GoPassive, ActionType::ActionFollowPlay);
  actions.Add(IATransition::Celebrate, ActionType::ActionCelebration);
  actions.Add(IATransition::Go2Sleep, ActionType::ActionAwaiting);
  actions.Add(IATransition::NpcCollision, ActionType::ActionCollisionReaction);
  return actions;
}

void ActionChasing::Configure(const IAConfigMap& configs, ActionType type) {
  const auto found = configs.find(type);
  m_chaseTarget = found != configs.end() ? found->second.TargetObject : nullptr;
  if (!m_chaseTarget) {
    Debugger::Log(DebugTags::AI, "ActionChase need a configure...");
    return LeaveUnconfigured(type);
  }
  // Reached only with a target in hand: a missing map entry and an entry with an empty object both
  // leave above.
  IAStatus::Configure(configs, type);
}

void ActionChasing::checkWorld(NPCBaseController& npc, GameObject*, MoveIAController*) {
  if (!m_chaseTarget) npc.setTransition(IATransition::LostTarget);
}

void ActionChasing::updateIA(NPCBaseController& npc, GameObject*, MoveIAController* mover) {
  const GameObject* chased = m_chaseTarget.Get();
  if (!mover || !chased) return;
  mover->destIAPosition = chased->GetTransform().Position();
  const float distance = Vector3::Distance(npc.GetTransform().Position(), mover->destIAPosition);
  // Between kStopDistance and STOP_DISTANCE_NPC neither test fires, so curSpeed keeps its value:
  // walking in, he carries on at 4 units and halts at 3.25.
  if (distance <= kStopDistance && curSpeed > 0.0f) curSpeed = 0.0f;
  if (distance > STOP_DISTANCE_NPC && curSpeed == 0.0f) curSpeed = defaultSpeed;
  const BallShooter* ball = m_oBallShooter.Get();
  mover->moveWithSpeed(curSpeed, ball ? std::optional(ball->GetTransform().Position()) : std::nullopt, true);
}
