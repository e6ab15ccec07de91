/*
 * Gives a footballer his links to the ball, his legs and the coordinator, and works out where he
 * can reach the current shot. The search reads the ball's flight data, picks a ground, low or high
 * method by the shape of the shot, and records the kind of ball on the footballer's side, where
 * his team-mates read it too. Every link may be empty, and the methods then return neutral values.
 */
#include "plays3d/IABase.h"

#include <cmath>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "plays3d/BallShooter.h"
#include "plays3d/MoveIAController.h"

using platform::Vector3;
using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// The arc height from which the meeting point is sought in the ball's descent.
constexpr float kHighArc = 9.0f;
// Share of the flight added beyond its end for a ground ball: a shot from z 0 to z -50 is met at z
// -60.
constexpr float kGroundBallLead = 0.2f;

Vector3 Flat(const Vector3& point) { return {point.x, 0.0f, point.z}; }

}  // namespace

// Side and aggro live inside the info structure, so they are exposed through getter and setter
// pairs instead of member pointers.
void IABase::Describe(platform::ComponentType<IABase>& type) {
  type.Field("targetTransform", &IABase::targetTransform)
      .Field("bDebug", &IABase::bDebug)
      .EnumProperty<NpcTeam>(
          "team", [](const IABase& npc) { return npc.info.team; },
          [](IABase& npc, NpcTeam team) { npc.info.team = team; },
          {{"Atacante", NpcTeam::Atacante},
           {"Defensor", NpcTeam::Defensor},
           {"PlayerPrincipal", NpcTeam::PlayerPrincipal}})
      .Property<int>(
          "aggro", [](const IABase& npc) { return npc.info.aggro; },
          [](IABase& npc, int aggro) { npc.info.aggro = aggro; });
}

void IABase::OnWake() {
  m_MoveController = GetComponent<MoveIAController>();
  if (!m_MoveController) Debugger::LogWarning(DebugTags::AI, "IAController ERROR: MoveController not found");
  platform::GameObject* ball = platform::GameObject::Find("oBall");
  m_oBallShooter = ball ? ball->GetComponent<BallShooter>() : nullptr;
  if (!m_oBallShooter) Debugger::LogWarning(DebugTags::AI, "IAStatus ERROR: BallShooter not found");
  // Asking for the coordinator may create it, so footballers need not wake after it.
  m_oIA = IAComunicator::instance();
}

TeamInfo* IABase::m_Team() const {
  IAComunicator* coordinator = m_oIA.Get();
  return coordinator ? &coordinator->GetTeamInfo(info.team) : nullptr;
}

float IABase::getFinalDistance() const {
  const BallShooter* ball = m_oBallShooter.Get();
  // Without a ball every distance is 0, and the coordinator's strict comparison then keeps the
  // first footballer of the list.
  return ball ? Vector3::Distance(GetTransform().Position(), ball->vCurveEnd) : 0.0f;
}

BallType IABase::getBallType() const {
  const TeamInfo* team = m_Team();
  return team ? team->ball.type : BallType::None;
}

void IABase::setBallType(BallType type) {
  if (TeamInfo* team = m_Team()) team->ball.type = type;
}

bool IABase::getBestPosition2Ball(float /*aggroDifference*/, Vector3& meeting) {
  BallShooter* ball = m_oBallShooter.Get();
  if (!ball) return false;
  const Vector3 end = ball->vCurveEnd;
  const Vector3 flight = end - ball->GetTransform().Position();
  if (!ball->bKinematicShoot) {
    Debugger::Log(DebugTags::AI, "RASO!");
    setBallType(BallType::Raso);
    meeting = end + flight * kGroundBallLead;
    return true;
  }
  const Vector3 here = GetTransform().Position();
  // Both helpers write the point on the ground to `meeting` and return the point on the curve,
  // whose height is still needed to classify the ball.
  const Vector3 point =
      ball->fAlturaParabola < kHighArc ? getBallinHeight(meeting, here) : getBallHigh(meeting, here);
  // A point practically at the origin counts as no point.
  if (point.SqrMagnitude() < 1e-10f) return false;
  setBallType(point.y > MAX_HEIGHT_NPC ? BallType::Alta : BallType::Normal);
  // Beyond 34.5 units the ball is contested instead: the type just set is replaced, and the
  // meeting point moves past the landing by 0.45 of the flight, 22.5 units for a flight of 50.
  if (Vector3::Distance(here, meeting) <= MAX_BALL_DISTANCE_NPC) return true;
  setBallType(BallType::Disputada);
  meeting = end + flight * BALL_BOUNCE_DISTANCE;
  return true;
}

Vector3 IABase::getBallinHeight(Vector3& meeting, const Vector3& /*unused*/) {
  const BallShooter* ball = m_oBallShooter.Get();
  if (!ball) return meeting = Vector3::Zero();
  // The whole curve is searched for the point nearest the footballer, the climb included.
  const Vector3 point = ball->BallCurve.ClosestPoint(GetTransform().Position());
  meeting = Flat(point);
  return point;
}

Vector3 IABase::getBallHigh(Vector3& meeting, const Vector3& /*unused*/) {
  const BallShooter* ball = m_oBallShooter.Get();
  if (!ball) return meeting = Vector3::Zero();
  const std::vector<Vector3>& samples = ball->lCurvePositions;
  // The first sample of the descent low enough to be reached.
  Vector3 low;
  // Starting halfway skips the climb, which also has samples under the limit: of 30 samples, the
  // search begins at index 15.
  const auto first = static_cast<std::size_t>(static_cast<float>(samples.size()) * 0.5f);
  for (std::size_t i = first; i < samples.size(); ++i) {
    if (samples[i].y < kHighArc) {
      low = samples[i];
      break;
    }
  }
  const Vector3 point = ball->BallCurve.ClosestPoint(low);
  meeting = Flat(point);
  return point;
}
