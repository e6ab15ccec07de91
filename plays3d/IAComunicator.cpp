#include "plays3d/IAComunicator.h"

#include <algorithm>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticInstance.h"
#include "platform/storage/Preferences.h"
#include "plays3d/BallShooter.h"
#include "plays3d/NPCBaseController.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

constexpr const char* kObjectName = "IAComunicator";
// Room for every footballer of both sides touching each other in one step.
constexpr std::size_t kCollisionRoom = 64;

}  // namespace

IAComunicator::IAComunicator() {
  m_numerosEquipoAtacante.reserve(kShirtsPerSide);
  m_numerosEquipoDefensor.reserve(kShirtsPerSide);
  m_collisionList.reserve(kCollisionRoom);
  InitDorsales();
}

IAComunicator* IAComunicator::instance() {
  if (IAComunicator* shared = platform::StaticInstance<IAComunicator>::Get()) return shared;
  if (platform::GameObject* existing = platform::GameObject::Find(kObjectName)) {
    if (auto* placed = existing->GetComponent<IAComunicator>()) {
      platform::StaticInstance<IAComunicator>::Publish(*placed);
      return placed;
    }
    return nullptr;
  }
  auto& created = platform::GameObject::Create(kObjectName).AddComponent<IAComunicator>();
  // Published at once: inside a batch its wake comes later than the footballers that ask.
  platform::StaticInstance<IAComunicator>::Publish(created);
  return &created;
}

void IAComunicator::OnWake() {
  platform::StaticInstance<IAComunicator>::Publish(*this);
  platform::GameObject* ball = platform::GameObject::Find("oBall");
  m_oBallShooter = ball ? ball->GetComponent<BallShooter>() : nullptr;
  ResetIA();
}

TeamInfo& IAComunicator::GetTeamInfo(NpcTeam team) {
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
    const auto taken =
        std::find(m_numerosEquipoAtacante.begin(), m_numerosEquipoAtacante.end(), player->TShirt);
    if (taken != m_numerosEquipoAtacante.end()) m_numerosEquipoAtacante.erase(taken);
  }
}

void IAComunicator::ResetIA() {
  ResetTeam(m_equipoAtacante);
  ResetTeam(m_equipoDefensor);
  if (NPCBaseController* player = m_playerPrincipal.Get()) player->Reset();
}

void IAComunicator::ResetTeam(TeamInfo& team) {
  team.ball.type = BallType::None;
  team.ball.inPlay = false;
  for (const auto& npc : team.allNpcs) {
    if (NPCBaseController* footballer = npc.Get()) footballer->Reset();
  }
}

void IAComunicator::addNpc(NPCBaseController& npc) {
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
  const TeamInfo& other = myTeam == NpcTeam::Atacante ? m_equipoDefensor : m_equipoAtacante;
  platform::GameObject* owner = other.ball.owner.Get();
  if (owner) SayGuy(owner->GetComponent<NPCBaseController>(), transition);
}

void IAComunicator::SayGuy(NPCBaseController* npc, IATransition transition) {
  if (npc) npc->setTransition(transition);
}

void IAComunicator::OnNpcCollision(NPCBaseController& npc1, NPCBaseController& npc2) {
  m_collisionList.emplace_back(&npc1, &npc2);
}
