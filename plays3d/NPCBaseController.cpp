/*
 * Builds a footballer from his configuration, drives his state machine and decides what happens
 * when he touches the ball or a rival. The configuration text and target list are combined into
 * records, from which Init creates the states, registers him with the coordinator and enters the
 * default state before looking up his scene references. Each physics step then lets the current
 * state check the world and move him. Touching a live ball leads to TakeBall, which changes his
 * state, informs the other team and shows a speech bubble. Scene references may be missing: setup
 * logs a warning and the code here that uses them checks first.
 */
#include "plays3d/NPCBaseController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/IAStateFactory.h"
#include "plays3d/MoveIAController.h"

using platform::GameObject;
using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// The pitch, strictly inside.
constexpr float kPitchMinZ = -84.0f;
constexpr float kPitchMaxZ = 358.0f;
constexpr float kPitchHalfWidth = 143.0f;
// Aiming: the share of the footballer's offset from the goal that pulls the aim his way, and the
// least depth when he stands in front of the goal.
constexpr float kAimPull = 0.2f;
// Applied when he is within a post's distance of the goal's centre line, so that a shot from close
// in still aims well past the goal.
constexpr float kFrontDepth = 20.0f;

}  // namespace

// Text and targets may be loaded in either order, since both setters rebuild the records from
// whatever is present.
void NPCBaseController::Describe(platform::ComponentType<NPCBaseController>& type) {
  type.Inherit<IAController>()
      .Field("FactorFalloAttacks", &NPCBaseController::FactorFalloAttacks)
      .Property<std::string>(
          "IAOverwriteConfiguration", [](const NPCBaseController& npc) { return npc.ConfigurationText(); },
          [](NPCBaseController& npc, const std::string& text) { return npc.ConfigurationText(text); })
      .Property<std::vector<platform::Handle<GameObject>>>(
          "IATargets", [](const NPCBaseController& npc) { return npc.TargetObjects(); },
          [](NPCBaseController& npc, std::vector<platform::Handle<GameObject>> targets) {
            npc.TargetObjects(std::move(targets));
          });
}

// All or nothing: text that does not parse is logged and refused, and the previous configuration
// stays in force.
bool NPCBaseController::ConfigurationText(const std::string& text) {
  std::string problem;
  std::optional<std::vector<IAConfigureText>> records = ParseIAConfiguration(text, &problem);
  if (!records) {
    Debugger::LogWarning(DebugTags::AI, "NPC WARNING: configuration refused: " + problem);
    return false;
  }
  m_configText = std::move(*records);
  RebuildConfiguration();
  return true;
}

void NPCBaseController::TargetObjects(std::vector<platform::Handle<GameObject>> targets) {
  m_targets = std::move(targets);
  RebuildConfiguration();
}

// Starts again from the parsed text, which keeps the target indices, so a new target list can be
// resolved without parsing again.
void NPCBaseController::RebuildConfiguration() {
  IAOverwriteConfiguration.clear();
  for (const IAConfigureText& read : m_configText) {
    IAConfigure& record = IAOverwriteConfiguration.emplace_back(read.record);
    const auto index = static_cast<std::size_t>(read.target);
    // With three targets, index 2 gives the last one; -1 (none given) and 3 both give an empty
    // handle. The sign is tested first because the cast turns -1 into a huge number.
    record.TargetObject = read.target >= 0 && index < m_targets.size() ? m_targets[index] : nullptr;
  }
}

// Puts configured states that are missing from the base list in front of it, in configuration
// order. Base [ActionAwaiting, ActionMoveTo] with records for ActionShoot, ActionMoveTo and
// ActionChasing gives [ActionShoot, ActionChasing, ActionAwaiting, ActionMoveTo]. A state named
// twice is inserted once, and the map keeps its last record.
std::vector<ActionType> NPCBaseController::OwnedStates(const std::vector<IAConfigure>& configs,
                                                       std::vector<ActionType> base, IAConfigMap* map) {
  std::size_t insertAt = 0;
  for (const IAConfigure& config : configs) {
    if (map) (*map)[config.IA] = config;
    if (std::find(base.begin(), base.end(), config.IA) == base.end()) {
      base.insert(base.begin() + static_cast<std::ptrdiff_t>(insertAt), config.IA);
      ++insertAt;
    }
  }
  return base;
}

void NPCBaseController::Init() {
  info.name = GetGameObject().Name();
  if (!targetTransform) {
    Debugger::Log(DebugTags::AI, "NPC WARNING: no target given...");
    // Without a target he becomes his own, so the states are handed an object instead of null.
    targetTransform = &GetGameObject();
  }
  // Taken before any state starts, so that Reset returns him to where the play placed him.
  m_resetposition = GetTransform().Position();
  m_resetRotation = GetTransform().Rotation();
  SetupIA();
  SetupNulls();
}

void NPCBaseController::SetupIA() {
  IAConfigMap configs;
  // The base list is moved in and the merged list takes its place; configs receives the records by
  // state on the same pass.
  m_lBaseIA = OwnedStates(IAOverwriteConfiguration, std::move(m_lBaseIA), &configs);
  for (ActionType type : m_lBaseIA) {
    std::unique_ptr<IAStatus> state = CreateIAState(type);
    if (!state) {
      Debugger::LogWarning(DebugTags::AI,
                           "NPC WARNING: no state of value " + std::to_string(static_cast<int>(type)));
      // One type that cannot be created does not stop the rest: he goes on without that state.
      continue;
    }
    // Configured before being added, so no state joins the machine without its settings.
    state->Configure(configs, type);
    addIAState(std::move(state));
  }
  // The coordinator gets to know him once his states exist, but before the default one is entered.
  if (IAComunicator* coordinator = m_oIA.Get()) coordinator->addNpc(*this);
  if (MoveIAController* mover = m_MoveController.Get()) mover->initIAPosition = GetTransform().Position();
  // With no default configured, setup forces no state.
  if (defaultIA == ActionType::None) return;
  if (OwnsState(defaultIA)) {
    ForceState(defaultIA);
    Debugger::Log(DebugTags::AI, std::string("NPC - Set ") + ActionTypeName(defaultIA) + " as default");
    return;
  }
  // A default he does not own would leave him without a current state: he starts, and resets, in
  // his first state instead.
  Debugger::LogWarning(DebugTags::AI, info.name + ": defaultIA " + ActionTypeName(defaultIA) +
                                          " refused, not among his states");
  if (!m_lStates.empty()) {
    m_defaultStatus = m_lStates.front()->statusID;
    ForceState(m_defaultStatus);
  }
}

void NPCBaseController::SetupNulls() {
  GameObject& self = GetGameObject();
  testNullPosition = self.FindChild("TestPosition");
  if (!testNullPosition) Debugger::LogWarning(DebugTags::AI, "NPC WARNING: no null test given...");
  porteria = GameObject::Find("PorteriaReference");
  if (!porteria) Debugger::LogWarning(DebugTags::AI, "NPC WARNING: porteria reference not found...");
  // Emptied first, so running the setup again does not list the spots twice.
  m_celebrationTarget.clear();
  if (GameObject* spots = GameObject::FindWithTag("ReferenciasCelebraciones")) {
    for (GameObject* spot : spots->Children()) m_celebrationTarget.emplace_back(spot);
  }
  if (m_celebrationTarget.empty())
    Debugger::LogWarning(DebugTags::AI, "NCP WARNING: Celebration targets not found...");
  BocadilloPosition = self.FindChild("BocadilloPosition");
  if (!BocadilloPosition) Debugger::LogWarning(DebugTags::AI, "NPC WARNING: BocadilloPosition not found...");
  GameObject* manager = GameObject::FindWithTag("3DManager");
  BocadillosManager = manager ? manager->GetComponent<::BocadillosManager>() : nullptr;
  if (!BocadillosManager)
    Debugger::LogWarning(DebugTags::AI, "NPC WARNING: BocadillosManager reference not found...");
  m_npcCollider = self.FindChild("NpcCollision");
  if (!m_npcCollider)
    Debugger::LogWarning(DebugTags::AI, "NPC WARNING: PlayerCollision reference not found...");
}

void NPCBaseController::NPCFixedUpdate() {
  // Target and mover are read once, so both calls below get the same pair even if checkWorld
  // changes targetTransform.
  GameObject* target = targetTransform.Get();
  MoveIAController* mover = m_MoveController.Get();
  if (IAStatus* state = currentState) state->checkWorld(*this, target, mover);
  // A transition inside checkWorld hands this step's move to the new state.
  if (IAStatus* state = currentState) state->updateIA(*this, target, mover);
}

void NPCBaseController::NPCDrawGizmos() {
  if (currentState) currentState->drawGizmos(GetGameObject(), targetTransform.Get(), m_MoveController.Get());
}

void NPCBaseController::IWantTheBall(float aggroDifference) {
  velocityForced = aggroDifference;
  if (Debugger::Enabled()) {
    Debugger::Log(DebugTags::AI, info.name + ": " + platform::text::FormatFloat(aggroDifference));
  }
  Vector3 meeting;
  // No point on the curve: he keeps his destination rather than run to the origin.
  if (getBestPosition2Ball(aggroDifference, meeting)) {
    // Written before the transition, so a state entered by it already finds the meeting point as
    // its destination.
    if (MoveIAController* mover = m_MoveController.Get()) mover->destIAPosition = meeting;
  }
  // Sent even when no meeting point was found.
  doIATransition(IATransition::IWantTheBall);
}

void NPCBaseController::Reset() {
  GetTransform().SetPositionAndRotation(m_resetposition, m_resetRotation);
  // Cleared before the default state is entered again; a leftover InCollision would make him
  // ignore further contacts with rivals.
  InCollision = false;
  InFueraJuego = false;
  ResetStatus(m_defaultStatus);
  if (MoveIAController* mover = m_MoveController.Get()) mover->ResetAnimatorValues();
}

bool NPCBaseController::CheckLimitesCampo() const {
  const Vector3 at = GetTransform().Position();
  // Height is ignored and the edges count as outside: x = 143 gives false.
  return at.z > kPitchMinZ && at.z < kPitchMaxZ && at.x > -kPitchHalfWidth && at.x < kPitchHalfWidth;
}

// Picks a random point behind the goal line to shoot at, on the ground (y is 0); despite the name,
// the result is a position and not a direction. Without a goal reference the origin stands in for
// it.
Vector3 NPCBaseController::CalcularDireccionDisparo() const {
  const GameObject* goal = porteria.Get();
  const Vector3 g = goal ? goal->GetTransform().Position() : Vector3::Zero();
  const Vector3 n = GetTransform().Position();
  const float f = FactorFalloAttacks;
  // A fifth of his sideways offset, pointing away from his side: with the goal at x 0 and him at x
  // 50 it is -10, which moves the whole range towards the far post.
  const float pull = (g.x - n.x) * kAimPull;
  // The factor multiplies the finished coordinate, not just the width; 1 leaves the range as it
  // is, and with goal and footballer both at x 0 a factor of 2 doubles it.
  const float xMin = (g.x - c_DISTANCIA_AL_POSTE + pull) * f;
  const float xMax = (g.x + c_DISTANCIA_AL_POSTE + pull) * f;
  const float least = std::fabs(g.x - n.x) < c_DISTANCIA_AL_POSTE ? kFrontDepth : 0.0f;
  float depth = (n.z - g.z) * 0.5f;
  // Half his distance from the goal, held between the least depth and the maximum. If he stands
  // beyond the goal line the half is negative and the least depth replaces it.
  depth = depth < least ? least : std::min(depth, c_MAX_PROFUNDIDAD_DISPARO);
  // With the goal at z 0, a factor of 1 and a depth of 30, z is drawn between -30 and -10. The
  // factor affects this far end, not the near one.
  const float zMin = f * (g.z - depth);
  const float zMax = g.z - depth / 3.0f;
  const float x = platform::Random::Float(xMin, xMax);
  const float z = platform::Random::Float(zMin, zMax);
  return {x, 0.0f, z};
}

// Spots that no longer exist are skipped, and of two equally near the earlier one wins. With none
// left the result is a default Vector3, so the caller cannot tell that case apart.
Vector3 NPCBaseController::GetClosestCelebrationTarget() const {
  const Vector3 here = GetTransform().Position();
  Vector3 best;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& spot : m_celebrationTarget) {
    const GameObject* object = spot.Get();
    if (!object) continue;
    const Vector3 at = object->GetTransform().Position();
    const float distance = Vector3::Distance(here, at);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = at;
    }
  }
  return best;
}

void NPCBaseController::OnNpcTriggerEnter(platform::Collider& other) {
  GameObject& touched = other.GetGameObject();
  if (touched.CompareTag(BallShooter::kTag)) {
    BallShooter* ball = touched.GetComponent<BallShooter>();
    // A tagged object without the component still counts as the ball, through the shooter he
    // already knows.
    if (!ball) ball = m_oBallShooter.Get();
    // A ball already stopped or out of play is ignored, so one that has been taken is not taken
    // again on contact.
    if (ball && !ball->bBallStopep && ball->bEnJuego) TakeBall(*ball);
    return;
  }
  if (!touched.CompareTag(kCollisionTag) || InCollision) return;
  GameObject* own = m_npcCollider.Get();
  // His own collision object carries the same tag and must not count as a rival.
  if (!own || own == &touched) return;
  // The tagged object is a child of the footballer, so the controller is looked for on its parent.
  GameObject* body = touched.Parent();
  if (!body) return;
  LastNpcCollided = body;
  NPCBaseController* rival = body->GetComponent<NPCBaseController>();
  if (IAComunicator* coordinator = m_oIA.Get(); coordinator && rival)
    coordinator->OnNpcCollision(*this, *rival);
}

void NPCBaseController::TakeBall(BallShooter& ball) {
  // Stopping a ball he cannot take would hold it forever.
  const ActionType next =
      currentState ? currentState->IAmap.Find(IATransition::IGetTheBall) : ActionType::None;
  // Needs both a reaction to IGetTheBall in the current state and ownership of the state it leads
  // to; this has to be settled before the ball is touched.
  if (next == ActionType::None || !OwnsState(next)) {
    Debugger::LogWarning(DebugTags::AI, info.name + " cannot take the ball in " + ActionTypeName(currentIA) +
                                            ": ball left alone");
    return;
  }
  ball.StopBall();
  Debugger::Log(DebugTags::AI, "BallShooter.StopBall called! (" + info.name + ")");
  // Kinematic, so forces and collisions no longer move the ball while he has it.
  if (platform::Rigidbody* body = ball.Body()) body->IsKinematic(true);
  // He changes state before the other team hears that it lost the ball, so reactions to that
  // message find him already in his new state.
  doIATransition(IATransition::IGetTheBall);
  IAComunicator* coordinator = m_oIA.Get();
  if (coordinator) coordinator->SayOtherTeam(info.team, IATransition::ILostTheBall);
  using Bubble = ::BocadillosManager::BocadilloType;
  if (InFueraJuego) {
    ShowBubble(Bubble::FueraJuego);
    // Leaves before ResetFueraJuego, so an offside player taking the ball does not clear the
    // offside marks.
    return;
  }
  if (coordinator) coordinator->ResetFueraJuego();
  // Any team other than Defensor gets the friendly bubble.
  ShowBubble(info.team == NpcTeam::Defensor ? Bubble::Enemigo : Bubble::Amigo);
}

void NPCBaseController::ShowBubble(::BocadillosManager::BocadilloType type) {
  ::BocadillosManager* bubbles = BocadillosManager.Get();
  const GameObject* anchor = BocadilloPosition.Get();
  // Purely visual: without a manager or an anchor the bubble is skipped and the play goes on.
  if (bubbles && anchor) bubbles->MostrarBocadillo(type, anchor->GetTransform().Position());
}
