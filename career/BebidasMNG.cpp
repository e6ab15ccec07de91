/*
 * Keeps the stock of drinks and the three slots that offer them, through buying, gifts, drinking
 * and a text file. The counts live in the drink records themselves, while a slot holds only a
 * drink's key. Changes to the stock come first, then the slots are brought into line, and then the
 * whole state is saved. Loading empties everything, applies the file only if all of it parses, and
 * fills free slots from the stock. Drinking also leaves the drink's effects in member fields.
 */
#include "career/BebidasMNG.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "career/SaveFile.h"
#include "devtools/TestingDataMNG.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "foundation/Toasts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;
namespace text = platform::text;

namespace {

constexpr std::array<std::string_view, 3> kSlotNames = {"sSlot1", "sSlot2", "sSlot3"};

// What a file holds, read whole before anything is applied.
struct Saved {
  std::array<std::string, 3> slots;
  // These point into the map given to Parse, so they are valid only as long as its records are.
  // The records keep their old counts until LoadData applies these.
  std::vector<std::pair<Bebida*, int>> counts;
};

// nullopt when damaged: a short line, a count that does not parse or is out of range, one kind in
// two slots. Lines and keys it does not know are skipped.
std::optional<Saved> Parse(std::string_view content, platform::OrderedMap<std::string, Bebida>& bebidas) {
  Saved saved;
  for (const std::string_view row : text::SplitRows(content)) {
    const auto fields = text::Split(row, ',');
    if (fields[0] == "dBebidas") {
      if (fields.size() < 3) return std::nullopt;
      Bebida* bebida = bebidas.Find(fields[1]);
      // The drink is looked up before its count is read, so a bad count for an unknown drink does
      // not condemn the file.
      if (!bebida) continue;
      const auto count = text::ParseIntInRange(fields[2], 0, BebidasMNG::kMaxCans);
      if (!count) return std::nullopt;
      saved.counts.emplace_back(bebida, *count);
      continue;
    }
    const auto slot = std::find(kSlotNames.begin(), kSlotNames.end(), fields[0]);
    if (slot == kSlotNames.end()) continue;
    if (fields.size() < 2) return std::nullopt;
    // A key the catalogue no longer has reads as a free slot, or it would hold the slot for ever.
    const Bebida* bebida = bebidas.Find(fields[1]);
    // The position in kSlotNames is the slot's index, so "sSlot2" fills slots[1].
    saved.slots[static_cast<std::size_t>(slot - kSlotNames.begin())] =
        bebida ? bebida->sNombre : std::string();
  }
  // Checked after all rows, since the slot lines may come in any order. Empty slots are passed
  // over because several may be free at once.
  for (std::size_t i = 0; i < saved.slots.size(); ++i) {
    for (std::size_t j = i + 1; j < saved.slots.size(); ++j) {
      if (!saved.slots[i].empty() && saved.slots[i] == saved.slots[j]) return std::nullopt;
    }
  }
  return saved;
}

}  // namespace

void BebidasMNG::OnWake() {
  platform::GameObject& self = GetGameObject();
  catalogo_.Resolve(self, "BebidasMNG");
  playerMNG_ = self.GetComponent<PlayerMNG>();
  notificationCenter_ = self.GetComponent<Toasts>();
  logros_ = self.GetComponent<LogrosMNG>();
}

// The ceiling is the one Parse accepts, so a count raised here can be loaded again.
void BebidasMNG::AddCan(Bebida& bebida) { bebida.iCantidad = std::min(bebida.iCantidad + 1, kMaxCans); }

int BebidasMNG::Cantidad(std::string_view key) const {
  const Bebida* bebida = dBebidas().Find(key);
  return bebida ? bebida->iCantidad : 0;
}

int BebidasMNG::getTotalBebidas() const {
  int total = 0;
  for (const auto& [key, bebida] : dBebidas()) total += bebida.iCantidad;
  return total;
}

void BebidasMNG::Toast(int code) {
  if (Toasts* center = notificationCenter_.Get()) center->NewNotification(code);
}

// Takes the first free slot, and does nothing for an unknown drink, one already in a slot or when
// all three are taken. Callers can therefore call it after every can. Refusing a second slot also
// matters for the file, which Parse rejects if a drink is in two. Stock is not checked here.
void BebidasMNG::EquipBebida(std::string_view key) {
  if (!dBebidas().Find(key) || key == sSlot1 || key == sSlot2 || key == sSlot3) return;
  for (std::string* slot : {&sSlot1, &sSlot2, &sSlot3}) {
    if (slot->empty()) {
      *slot = std::string(key);
      return;
    }
  }
}

void BebidasMNG::ComprarBebida(std::string_view key) {
  Bebida* bebida = dBebidas().Find(key);
  PlayerMNG* player = playerMNG_.Get();
  if (!bebida || !player) {
    Debugger::LogError(DebugTags::SHOP, "Cannot buy drink: " + std::string(key));
    return;
  }
  if (!player->CheckCoins(std::max(0, bebida->iCoste), true)) return;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundComprar();
  AddCan(*bebida);
  EquipBebida(key);
  // Without the test a negative cost would pay out: a cost of -5 would add 5 coins.
  if (bebida->iCoste > 0) player->UpdateCoins(-bebida->iCoste);
  SaveData();
  CheckLogrosBebida();
}

// Takes no coins itself. A drink named twice adds two cans but fills one slot, an unknown one is
// skipped, and the file is written once after the loop.
void BebidasMNG::ComprarPack(std::string_view key) {
  const std::array<std::string, 4>* pack = dPacks().Find(key);
  if (!pack) {
    Debugger::LogError(DebugTags::SHOP, "No such drink pack: " + std::string(key));
    return;
  }
  for (const std::string& drink : *pack) {
    Bebida* bebida = dBebidas().Find(drink);
    if (!bebida) {
      Debugger::LogError(DebugTags::SHOP, "No such drink in pack " + std::string(key) + ": " + drink);
      continue;
    }
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundComprar();
    AddCan(*bebida);
    EquipBebida(drink);
  }
  Toast(kToastPack);
  SaveData();
}

void BebidasMNG::RegaloLata(std::string_view key) {
  Bebida* bebida = dBebidas().Find(key);
  if (!bebida) {
    Debugger::LogError(DebugTags::SHOP, "No such drink to give: " + std::string(key));
    return;
  }
  AddCan(*bebida);
  EquipBebida(key);
  SaveData();
}

void BebidasMNG::BebidasIniciales() {
  // A single can of any drink stops this, so calling it again does not add to the stock.
  if (getTotalBebidas() > 0) return;
  for (const char* key : {"EngMax", "EngHab", "EngHabRel"}) {
    Bebida* bebida = dBebidas().Find(key);
    if (!bebida) {
      Debugger::LogError(DebugTags::SHOP, std::string("No starter drink ") + key + " in the catalogue");
      continue;
    }
    bebida->iCantidad = 1;
    EquipBebida(key);
  }
  SaveData();
}

// Every refusal returns before anything is changed, so a drink that is not taken costs no can and
// leaves the last effects as they were.
void BebidasMNG::ConsumirBebida(std::string_view key) {
  Bebida* bebida = dBebidas().Find(key);
  if (!bebida || bebida->iCantidad <= 0) {
    Toast(kToastSinBebidas);
    return;
  }
  PlayerMNG* player = playerMNG_.Get();
  if (!player) {
    Debugger::LogError(DebugTags::GAME_MANAGER, "NO PlayerMNG");
    return;
  }
  if (player->CurEnergy == player->getMaxEnergy()) {
    Toast(kToastEnergiaLlena);
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundCancel();
    return;
  }
  // The record's name decides the strength: "EngMax" sets bRayo and gives 3 points, any other
  // drink gives 1.
  const bool max = bebida->sNombre == "EngMax";
  const int points = max ? 3 : 1;
  bRayo = max;
  iPointsHab = points;
  iPointsRel = points;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundBebida();
  bHab = bebida->bHabilidad;
  bRel = bebida->bRelacion;
  // The can is taken before the slots are reset, so drinking the last one frees its slot in the
  // same call and the save holds the result.
  --bebida->iCantidad;
  player->UpdateEnergy(bebida->iEnergia);
  resetEmptySlots();
  SaveData();
  if (TestingDataMNG* testing = TestingDataMNG::Instance(); testing && testing->CaptureData)
    testing->AddDrink(bebida->sNombre);
}

// Slots are freed first and then offered to the stock in the map's order. If slot 2 holds a drink
// with 0 cans and a fourth kind is in stock, that kind moves into slot 2.
void BebidasMNG::resetEmptySlots() {
  for (std::string* slot : {&sSlot1, &sSlot2, &sSlot3}) {
    const Bebida* bebida = dBebidas().Find(*slot);
    if (bebida && bebida->iCantidad <= 0) slot->clear();
  }
  for (const auto& [key, bebida] : dBebidas()) {
    if (bebida.iCantidad > 0) EquipBebida(key);
  }
}

void BebidasMNG::CheckLogrosBebida() {
  if (LogrosMNG* logros = logros_.Get())
    logros->SumarEtapaClaves({"Logro_1BebidaNRG", "Logro_15BebidasNRG", "Logro_50BebidasNRG"});
}

// Clears only what is in memory: the file and the effects of the last drink stay.
void BebidasMNG::NewCareer() {
  for (auto& [key, bebida] : dBebidas()) bebida.iCantidad = 0;
  sSlot1.clear();
  sSlot2.clear();
  sSlot3.clear();
}

void BebidasMNG::LoadData() {
  // Serialize leaves out drinks with no cans, so the old counts must be zeroed first or they would
  // survive the load. A damaged file leaves the stock empty.
  NewCareer();
  const auto content = career_save::Open(kSaveFile, DebugTags::LOAD);
  if (content) {
    if (auto saved = Parse(*content, dBebidas())) {
      sSlot1 = std::move(saved->slots[0]);
      sSlot2 = std::move(saved->slots[1]);
      sSlot3 = std::move(saved->slots[2]);
      for (const auto& [bebida, count] : saved->counts) bebida->iCantidad = count;
    } else {
      career_save::Damaged(kSaveFile, *content, DebugTags::LOAD);
    }
  }
  resetEmptySlots();
}

// With two cans of "EngMax" in slot 1 the lines are "sSlot1,EngMax", "sSlot2,", "sSlot3,",
// "dBebidas,EngMax,2" and an empty one. The slot names come from the same array that Parse
// searches.
std::string BebidasMNG::Serialize() const {
  std::string content;
  for (const auto& [name, slot] : {std::pair{kSlotNames[0], &sSlot1}, std::pair{kSlotNames[1], &sSlot2},
                                   std::pair{kSlotNames[2], &sSlot3}}) {
    content.append(name).append(",").append(*slot).append("\n");
  }
  for (const auto& [key, bebida] : dBebidas()) {
    if (bebida.iCantidad > 0)
      content.append("dBebidas,")
          .append(bebida.sNombre)
          .append(",")
          .append(text::FormatInt(bebida.iCantidad))
          .append("\n");
  }
  content += '\n';
  return content;
}

void BebidasMNG::SaveData() { career_save::Save(kSaveFile, Serialize(), DebugTags::LOAD); }

void BebidasMNG::ResetData() {
  // Deleted before LoadData, which would otherwise read the old stock back.
  career_save::Delete(kSaveFile);
  bHab = bRel = bRayo = false;
  iPointsHab = iPointsRel = 1;
  LoadData();
}
