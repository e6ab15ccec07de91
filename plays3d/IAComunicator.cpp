/*
 * Coordinates the footballers of a 3D play. They register here and get a shirt number; the ball's
 * notifications then drive them: a launch picks one chaser per side and makes the others passive,
 * a rebound picks again, and the end of the play makes them celebrate or sleep. Contacts between
 * footballers are queued and settled together later. The two team records are the shared state:
 * the chaser chosen for a shot is stored there and consulted when contacts are settled.
 * ResetComunicator must run before a new play's footballers register, since it empties the lists.
 */
#include "plays3d/IAComunicator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticInstance.h"
#include "platform/physics/Colliders.h"
#include "platform/storage/Preferences.h"
#include "plays3d/BallShooter.h"
#include "plays3d/NPCBaseController.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

constexpr const char* kObjectName = "IAComunicator";
// Names the delayed call, so that a new shot or a reset can cancel the one still pending.
constexpr const char* kEnableColliders = "EnableCollidersAfterShooting";
// Room for every footballer of both sides touching each other in one step.
constexpr std::size_t kCollisionRoom = 64;
// The offside line never lies farther up the pitch than this, whatever the defenders do.
constexpr float kOffsideLineStart = 135.0f;
// How far beyond the line an attacker may stand before he counts as offside.
constexpr float kOffsideMargin = 2.0f;

void SetColliders(platform::GameObject* object, bool enabled) {
  if (!object) return;
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    if (auto* collider = dynamic_cast<platform::Collider*>(object->ComponentAt(i)))
      collider->Enabled(enabled);
  }
}

// Touches only the two contact children; colliders elsewhere on the footballer keep their state.
void SetContactColliders(NPCBaseController* npc, bool enabled) {
  if (!npc) return;
  platform::GameObject& self = npc->GetGameObject();
  SetColliders(self.FindChild("NpcTrigger"), enabled);
  SetColliders(self.FindChild("NpcCollision"), enabled);
}

// The side's own type is kept, since the record goes on serving the same team.
void ClearTeam(TeamInfo& team) {
  team.ball = BallInfo{};
  team.allNpcs.clear();
  team.npcPasivos.clear();
}

}  // namespace

IAComunicator::IAComunicator() {
  m_numerosEquipoAtacante.reserve(kShirtsPerSide);
  m_numerosEquipoDefensor.reserve(kShirtsPerSide);
  m_collisionList.reserve(kCollisionRoom);
  m_settling.reserve(kCollisionRoom);
  // Filled already on construction, because footballers can register before this component wakes.
  InitDorsales();
}

IAComunicator* IAComunicator::instance() {
  if (IAComunicator* shared = platform::StaticInstance<IAComunicator>::Get()) return shared;
  if (platform::GameObject* existing = platform::GameObject::Find(kObjectName)) {
    if (auto* placed = existing->GetComponent<IAComunicator>()) {
      platform::StaticInstance<IAComunicator>::Publish(*placed);
      return placed;
    }
    // An object with the right name but without the component gives null, and no second one is
    // created. Callers must cope with an empty coordinator.
    return nullptr;
  }
  auto& created = platform::GameObject::Create(kObjectName).AddComponent<IAComunicator>();
  // Published at once: inside a batch its wake comes later than the footballers that ask.
  platform::StaticInstance<IAComunicator>::Publish(created);
  return &created;
}

void IAComunicator::OnWake() {
  platform::StaticInstance<IAComunicator>::Publish(*this);
  FindBall();
  // ResetIA and not ResetComunicator: footballers that registered before this wake must keep their
  // places and numbers.
  ResetIA();
}

void IAComunicator::FindBall() {
  platform::GameObject* ball = platform::GameObject::Find("oBall");
  m_oBallShooter = ball ? ball->GetComponent<BallShooter>() : nullptr;
  if (!m_oBallShooter) Debugger::LogWarning(DebugTags::AI, "IACOmunicator ERROR: BallShooter not found");
}

void IAComunicator::ResetComunicator() {
  // The previous play's footballers may still be alive until the end of this frame: forget them
  // here rather than wait for their handles to empty.
  ClearTeam(m_equipoAtacante);
  ClearTeam(m_equipoDefensor);
  m_playerPrincipal.Reset();
  m_collisionList.clear();
  // A call left over from the previous play would switch the new footballers' colliders on at the
  // wrong moment.
  CancelInvoke(kEnableColliders);
  m_jugadaTerminada = false;
  UnsuscribeEvents();
  FindBall();
  if (IsActiveAndEnabled()) SuscribeEvents();
  // Returns every number to the pools. This fits only because both lists were emptied above; with
  // footballers still registered, numbers would be handed out twice.
  InitDorsales();
}

void IAComunicator::SuscribeEvents() {
  UnsuscribeEvents();
  BallShooter* ball = m_oBallShooter.Get();
  if (!ball) return;
  ball->lUpdateIADelegate.Subscribe(*this, [this] { FireInTheHole(); });
  ball->JugadaFinalizadaDelegate.Subscribe(*this, [this] { JugadaFinalizada(); });
  ball->ReboteDelegate.Subscribe(*this, [this] { ReaccionRebote(); });
  m_subscribedBall = ball;
}

// The subscribed ball is kept in a handle of its own, so the old ball can still be released after
// FindBall has pointed m_oBallShooter at another.
void IAComunicator::UnsuscribeEvents() {
  BallShooter* ball = m_subscribedBall.Get();
  m_subscribedBall.Reset();
  if (!ball) return;
  ball->lUpdateIADelegate.Unsubscribe(*this);
  ball->JugadaFinalizadaDelegate.Unsubscribe(*this);
  ball->ReboteDelegate.Unsubscribe(*this);
}

TeamInfo& IAComunicator::GetTeamInfo(NpcTeam team) {
  // The user's footballer falls on the attackers' side, as does everyone who is not a defender.
  return team == NpcTeam::Defensor ? m_equipoDefensor : m_equipoAtacante;
}

void IAComunicator::InitDorsales() {
  m_numerosEquipoAtacante.clear();
  m_numerosEquipoDefensor.clear();
  for (int number = 2; number < 2 + kShirtsPerSide; ++number) {
    m_numerosEquipoAtacante.push_back(number);
    m_numerosEquipoDefensor.push_back(number);
  }
  if (PlayerMNG* player = platform::StaticInstance<PlayerMNG>::Get()) {
    // The user's number is removed from the attackers' pool only, so a defender may still wear it.
    // A number outside the pool, such as 1, removes nothing.
    const auto taken =
        std::find(m_numerosEquipoAtacante.begin(), m_numerosEquipoAtacante.end(), player->TShirt);
    if (taken != m_numerosEquipoAtacante.end()) m_numerosEquipoAtacante.erase(taken);
  }
}

// Prepares the same footballers for another try: lists, shirt numbers and subscriptions stay as
// they are, unlike in ResetComunicator.
void IAComunicator::ResetIA() {
  // Pairs reported before the reset would make the reset footballers react again.
  m_collisionList.clear();
  m_jugadaTerminada = false;
  ResetTeam(m_equipoAtacante);
  ResetTeam(m_equipoDefensor);
  if (NPCBaseController* player = m_playerPrincipal.Get()) player->Reset();
}

void IAComunicator::ResetTeam(TeamInfo& team) {
  // The chaser and his distance are left in place; they change when FindBestNpc next picks
  // someone.
  team.ball.type = BallType::None;
  team.ball.inPlay = false;
  for (const auto& npc : team.allNpcs) {
    if (NPCBaseController* footballer = npc.Get()) footballer->Reset();
  }
}

void IAComunicator::addNpc(NPCBaseController& npc) {
  // The user's footballer is kept outside both team lists, so he is never picked as chaser or made
  // passive, and whatever concerns everybody has to address him separately.
  if (npc.info.team == NpcTeam::PlayerPrincipal) {
    m_playerPrincipal = &npc;
    npc.info.number = platform::Preferences::Current().GetInt("NumeroCamiseta", 0);
    Debugger::LogWarning(DebugTags::AI,
                         "ADDED NPC " + npc.info.name + " (" + std::to_string(npc.info.number) + ")");
    return;
  }
  TeamInfo& team = GetTeamInfo(npc.info.team);
  std::vector<int>& pool =
      npc.info.team == NpcTeam::Defensor ? m_numerosEquipoDefensor : m_numerosEquipoAtacante;
  if (pool.empty()) {
    // More footballers than shirts: he plays without a number (the template check refuses this).
    npc.info.number = 0;
    Debugger::LogWarning(DebugTags::AI,
                         "ADDED NPC: " + npc.info.name + " without a shirt number: no number left");
  } else {
    // Drawing and erasing keeps numbers unique within a side: from 2, 3, 4, index 1 gives 3 and
    // leaves 2 and 4.
    const int index = platform::Random::IntExclusive(0, static_cast<int>(pool.size()));
    npc.info.number = pool[static_cast<std::size_t>(index)];
    pool.erase(pool.begin() + index);
    Debugger::LogWarning(DebugTags::AI,
                         "ADDED NPC: " + npc.info.name + " (" + std::to_string(npc.info.number) + ")");
  }
  team.allNpcs.emplace_back(&npc);
}

void IAComunicator::ResetFueraJuego() {
  for (const auto& npc : m_equipoAtacante.allNpcs) {
    if (NPCBaseController* footballer = npc.Get()) footballer->InFueraJuego = false;
  }
}

void IAComunicator::SayAllNpcs(const std::vector<platform::Handle<NPCBaseController>>& npcs,
                               IATransition transition) {
  // By index: a transition may register or reset footballers while the list is walked.
  for (std::size_t i = 0; i < npcs.size(); ++i) SayGuy(npcs[i].Get(), transition);
}

void IAComunicator::SayOtherTeam(NpcTeam myTeam, IATransition transition) {
  // The user's footballer plays for the attackers: his rivals are the defenders.
  const TeamInfo& other = myTeam == NpcTeam::Defensor ? m_equipoAtacante : m_equipoDefensor;
  // Only the rival chaser is told, not his whole side. Before a chaser has been picked nobody is.
  platform::GameObject* owner = other.ball.owner.Get();
  if (owner) SayGuy(owner->GetComponent<NPCBaseController>(), transition);
}

void IAComunicator::SayGuy(NPCBaseController* npc, IATransition transition) {
  if (npc) npc->setTransition(transition);
}

// Only records the pair. The reaction waits for HandleNpcCollision, so no footballer changes state
// in the middle of a contact report.
void IAComunicator::OnNpcCollision(NPCBaseController& npc1, NPCBaseController& npc2) {
  m_collisionList.emplace_back(&npc1, &npc2);
}

// Splits the side into the footballer nearest the landing point and the passive rest. With
// distances 12, 8 and 15, the first leads until the second displaces him into the passive list,
// and the third joins it directly. On a tie the earlier one stays. With nobody alive it returns
// null and leaves the previous owner.
NPCBaseController* IAComunicator::FindBestNpc(TeamInfo& team) {
  team.npcPasivos.clear();
  NPCBaseController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < team.allNpcs.size(); ++i) {
    NPCBaseController* npc = team.allNpcs[i].Get();
    if (!npc) continue;
    const float distance = npc->getFinalDistance();
    if (distance < bestDistance) {
      if (best) team.npcPasivos.emplace_back(best);
      best = npc;
      bestDistance = distance;
    } else {
      team.npcPasivos.emplace_back(npc);
    }
  }
  if (!best) return nullptr;
  Debugger::Log(DebugTags::AI, "MIA! " + best->info.name + " ( " + NpcTeamName(team.type) + ")");
  team.ball.owner = &best->GetGameObject();
  team.ball.ownerDistance = bestDistance;
  return best;
}

void IAComunicator::FireInTheHole() {
  // Offside flags are set before anyone is sent after the ball, so they already hold when the
  // footballers react.
  CheckFueraJuego();
  NPCBaseController* attacker = FindBestNpc(m_equipoAtacante);
  NPCBaseController* defender = FindBestNpc(m_equipoDefensor);
  if (!attacker && !defender) return;
  if (attacker && defender) {
    const int a = attacker->info.aggro;
    const int d = defender->info.aggro;
    const float dA = m_equipoAtacante.ball.ownerDistance;
    const float dD = m_equipoDefensor.ball.ownerDistance;
    // Only the keener chaser who is also the farther from the landing point gets the edge.
    const bool edge = (a >= d && dA > dD) || (d >= a && dA < dD);
    // The edge is the difference in aggro, with opposite signs. Aggro 5 against 3 at distances 20
    // and 12 gives the attacker 2 and the defender -2; at distances 10 and 12 both get 0.
    attacker->IWantTheBall(edge ? static_cast<float>(a - d) : 0.0f);
    defender->IWantTheBall(edge ? static_cast<float>(d - a) : 0.0f);
  } else {
    (attacker ? attacker : defender)->IWantTheBall(0.0f);
  }
  SayAllNpcs(m_equipoAtacante.npcPasivos, IATransition::GoPassive);
  SayAllNpcs(m_equipoDefensor.npcPasivos, IATransition::GoPassive);
}

// The attack runs towards falling z, so the line is the smallest z among the defenders. With that
// defender at -40 and the ball struck from -20, an attacker at -43 is offside and one at -41 is
// not. The flag is only raised here; ResetFueraJuego lowers it.
void IAComunicator::CheckFueraJuego() {
  const BallShooter* ball = m_oBallShooter.Get();
  if (!ball) return;
  float line = kOffsideLineStart;
  for (const auto& npc : m_equipoDefensor.allNpcs) {
    if (const NPCBaseController* defender = npc.Get())
      line = std::min(line, defender->GetTransform().Position().z);
  }
  const float struckAt = ball->vCurveStart.z;
  for (const auto& npc : m_equipoAtacante.allNpcs) {
    NPCBaseController* attacker = npc.Get();
    if (!attacker) continue;
    const float z = attacker->GetTransform().Position().z;
    if (z < line - kOffsideMargin && z < struckAt) attacker->InFueraJuego = true;
  }
}

// The choice is made afresh, so the chasers may differ from those of the launch. Aggro plays no
// part, and the rebuilt passive lists are not told anything.
void IAComunicator::ReaccionRebote() {
  NPCBaseController* attacker = FindBestNpc(m_equipoAtacante);
  NPCBaseController* defender = FindBestNpc(m_equipoDefensor);
  SayGuy(attacker, IATransition::ImCloseTheBall);
  SayGuy(defender, IATransition::ImCloseTheBall);
}

void IAComunicator::JugadaFinalizada() {
  // An offside header ends the play and its ball may still end it again; the footballers hear
  // the first end only.
  if (m_jugadaTerminada) return;
  m_jugadaTerminada = true;
  BallShooter* ball = m_oBallShooter.Get();
  // Only an offside header ends the play with the ball still live. Taking it out of play now
  // has the director score the offside before the header's pass flags arrive, and keeps the
  // header from scoring a goal.
  if (ball && ball->bEnJuego) {
    Debugger::Log(DebugTags::AI, "Jugada finalizada con el balon en juego: fuera de juego");
    ball->bEnJuego = false;
  }
  // After a goal both sides and the user's footballer get the same transition. Otherwise only the
  // two sides are sent to sleep, and he is left as he is.
  if (ball && ball->bGol) {
    SayAllNpcs(m_equipoAtacante.allNpcs, IATransition::Celebrate);
    SayAllNpcs(m_equipoDefensor.allNpcs, IATransition::Celebrate);
    SayGuy(m_playerPrincipal.Get(), IATransition::Celebrate);
    return;
  }
  SayAllNpcs(m_equipoAtacante.allNpcs, IATransition::Go2Sleep);
  SayAllNpcs(m_equipoDefensor.allNpcs, IATransition::Go2Sleep);
}

void IAComunicator::DisableCollidersWhileShooting(float disableDuration) {
  // A second shot restarts the wait: with a duration of 1 second and shots at 0 and 0.6, the
  // colliders come back at 1.6 and not at 1.
  CancelInvoke(kEnableColliders);
  SetShootingColliders(false);
  Invoke(kEnableColliders, disableDuration, [this] { EnableCollidersAfterShooting(); });
}

void IAComunicator::EnableCollidersAfterShooting() { SetShootingColliders(true); }

void IAComunicator::SetShootingColliders(bool enabled) {
  for (const auto& npc : m_equipoDefensor.allNpcs) SetContactColliders(npc.Get(), enabled);
  for (const auto& npc : m_equipoAtacante.allNpcs) SetContactColliders(npc.Get(), enabled);
  SetContactColliders(m_playerPrincipal.Get(), enabled);
}

// Chaser means the owner FindBestNpc last stored for either side.
bool IAComunicator::IsChaser(const NPCBaseController& npc) const {
  const platform::GameObject* self = &npc.GetGameObject();
  return m_equipoAtacante.ball.owner.Get() == self || m_equipoDefensor.ball.owner.Get() == self;
}

void IAComunicator::HandleNpcCollision() {
  if (m_collisionList.empty()) return;
  Debugger::LogWarning(DebugTags::AI, "NPC collision!");
  // The swap empties the queue before anyone reacts. Contacts reported by a reaction wait for the
  // next call and do not alter the list being walked, and both vectors keep their reserved room.
  m_settling.swap(m_collisionList);
  const auto react = [](NPCBaseController& npc) {
    // The flag is raised before the transition, so the footballer's own handling already sees
    // himself in collision.
    npc.InCollision = true;
    npc.doIATransition(IATransition::NpcCollision);
  };
  for (std::size_t i = 0; i < m_settling.size(); ++i) {
    NPCBaseController* npc1 = m_settling[i].Npc1.Get();
    NPCBaseController* npc2 = m_settling[i].Npc2.Get();
    if (!npc1 || !npc2) continue;
    // Someone already in collision does not react again; only a newcomer does. When both are
    // flagged the pair is skipped, which also covers the same contact reported once from each
    // side.
    if (npc1->InCollision) {
      if (!npc2->InCollision) react(*npc2);
      continue;
    }
    if (npc2->InCollision) {
      react(*npc1);
      continue;
    }
    // Both are flagged though only one reacts, so the mirrored pair later in the list changes
    // nothing.
    npc1->InCollision = true;
    npc2->InCollision = true;
    NPCBaseController* reactor = nullptr;
    // A defender gives way before anyone else, and of two defenders the first in the pair. Among
    // attackers and the user's footballer, a lone chaser is spared; if both or neither are
    // chasing, chance decides.
    if (npc1->info.team == NpcTeam::Defensor) {
      reactor = npc1;
    } else if (npc2->info.team == NpcTeam::Defensor) {
      reactor = npc2;
    } else if (IsChaser(*npc1) != IsChaser(*npc2)) {
      // The chaser keeps running for the ball.
      reactor = IsChaser(*npc1) ? npc2 : npc1;
    } else {
      reactor = platform::Random::IntInclusive(0, 1) == 1 ? npc2 : npc1;
    }
    react(*reactor);
  }
  // Must be empty before the next swap, or settled pairs would return to the queue.
  m_settling.clear();
}
