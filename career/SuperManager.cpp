/*
 * Gathers the numbers of the managers that sit on the same game object into one snapshot and
 * passes career actions on to them. OnWake fills the handles and OnStart then takes the first
 * snapshot through LoadData, so the handles must be set before the other methods can do useful
 * work. A forwarded action goes to its owner and leaves the snapshot as it was until the next
 * LoadData. Each handle is checked before use, so an action whose manager is absent does nothing.
 */
#include "career/SuperManager.h"

#include <utility>

#include "career/AttentionCues.h"
#include "career/BebidasMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"

void SuperManager::OnWake() {
  platform::GameObject& self = GetGameObject();
  playerMNG = self.GetComponent<PlayerMNG>();
  oHabilidades = self.GetComponent<HabilidadesMNG>();
  relacionesMNG = self.GetComponent<RelacionesMNG>();
  bebidasMNG = self.GetComponent<BebidasMNG>();
  itemsMNG = self.GetComponent<ItemsMNG>();
  oLujo = self.GetComponent<LujoMNG>();
  oAnimationMNG = self.GetComponent<AttentionCues>();
  // Published last, so whoever gets this object through Instance() finds the handles already
  // looked up.
  platform::StaticInstance<SuperManager>::Publish(*this);
}

// Each owner is copied under its own check: when one is absent its fields keep what the last call
// left there, or the 0 and empty defaults, and the others still refresh.
void SuperManager::LoadData() {
  if (PlayerMNG* player = playerMNG.Get()) {
    playername = player->playername;
    sEquipoSelected = player->idEquipo;
    Level = player->Level;
    CurExp = player->CurExp;
    MaxExp = player->MaxExp;
    Coins = player->Coins;
    CurEnergy = player->CurEnergy;
    MaxEnergy = player->getMaxEnergy();
  }
  HabilidadesMNG* habilidades = oHabilidades.Get();
  if (habilidades) forma = habilidades->getForma();
  if (RelacionesMNG* relaciones = relacionesMNG.Get()) felicidad = relaciones->promedio;
  if (LujoMNG* lujos = oLujo.Get()) lujo = lujos->getSumaLujoComprados();
  if (habilidades) {
    Potencia = habilidades->potencia;
    Tecnica = habilidades->tecnica;
    TirosLibres = habilidades->tirosLibres;
  }
  if (RelacionesMNG* relaciones = relacionesMNG.Get()) {
    Entrenador = relaciones->entrenador;
    Equipo = relaciones->equipo;
    Fans = relaciones->fans;
    Sponsor = relaciones->patrocinadores;
  }
  ItemsMNG* items = itemsMNG.Get();
  BebidasMNG* bebidas = bebidasMNG.Get();
  if (items) {
    MuneUsingSlot = items->getMuneUsingSlot();
    EspiUsingSlot = items->getEspiUsingSlot();
    BotasUsingSlot = items->getBotasUsingSlot();
  }
  if (bebidas) {
    BebidaSlot1 = bebidas->sSlot1;
    BebidaSlot2 = bebidas->sSlot2;
    BebidaSlot3 = bebidas->sSlot3;
  }
  if (items) {
    MuneUsing_Rest = items->getMuneUsing_Rest();
    EspiUsing_Rest = items->getEspiUsing_Rest();
    BotasUsing_Rest = items->getBotasUsing_Rest();
  }
  if (bebidas) {
    BebidaSlot1_Rest = bebidas->getBebida1_Rest();
    BebidaSlot2_Rest = bebidas->getBebida2_Rest();
    BebidaSlot3_Rest = bebidas->getBebida3_Rest();
  }
  // Last, once the snapshot fields hold the new numbers.
  if (AttentionCues* animations = oAnimationMNG.Get()) animations->LoadData();
}

// An absent manager counts as 0, but the sum is still divided by 3. Form 60, level 5 and equipment
// power 30 give (60 + 25 + 30) / 3 = 38.33; the cast comes before the division, so the fraction is
// kept.
float SuperManager::GetTotalStrength() const {
  const int form = oHabilidades ? oHabilidades->getForma() : 0;
  const int level = playerMNG ? playerMNG->Level : 0;
  const int power = itemsMNG ? itemsMNG->getEquipmentPower() : 0;
  return static_cast<float>(form + level * 5 + power) / 3.0f;
}

void SuperManager::IncrementarRelacion(std::string_view name, float amount) {
  if (relacionesMNG) relacionesMNG->IncrementarRelacion(name, amount);
}

void SuperManager::EntrenarHabilidad(SkillTypes skill, float amount, int jornada) {
  if (oHabilidades) oHabilidades->EntrenarHabilidad(skill, amount, jornada);
}

void SuperManager::UpdateName(std::string_view name) {
  if (playerMNG) playerMNG->UpdateName(name);
}

// The id is taken by value so it can be moved on without another copy here.
void SuperManager::SetEquipo(std::string id) {
  if (playerMNG) playerMNG->UpdateEquipo(std::move(id));
}

void SuperManager::ConsumirBebida(std::string_view key) {
  if (bebidasMNG) bebidasMNG->ConsumirBebida(key);
}

void SuperManager::ComprarBebida(std::string_view key) {
  if (bebidasMNG) bebidasMNG->ComprarBebida(key);
}

void SuperManager::ComprarPackBebida(std::string_view key) {
  if (bebidasMNG) bebidasMNG->ComprarPack(key);
}

void SuperManager::BebidasIniciales() {
  if (bebidasMNG) bebidasMNG->BebidasIniciales();
}

void SuperManager::ComprarItems(std::string_view key) {
  if (itemsMNG) itemsMNG->ComprarItems(key);
}

void SuperManager::ComprarPackItem(std::string_view key) {
  if (itemsMNG) itemsMNG->ComprarPack(key);
}

void SuperManager::UpdateCoins(int amount) {
  if (playerMNG) playerMNG->UpdateCoins(amount);
}

int SuperManager::CheckStatusConvocado() const { return playerMNG ? playerMNG->CheckStatusConvocado() : 0; }
