/*
 * Tracks which item key is worn in each of three slots and how many matchdays each catalogue
 * record has left. Slots hold keys, not records, so every reading looks the record up again and
 * sees its current count. Purchases, packs and gifts raise the count first and then wear the item,
 * because an item that is not owned is refused. After a match the worn items count down, then the
 * slots of used-up items are emptied and the result is saved. Loading parses the whole file before
 * changing anything, so a damaged one is never half applied.
 */
#include "career/ItemsMNG.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "career/SaveFile.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;
namespace text = platform::text;

namespace {

// The slot lines of the file, by tipo - 1.
constexpr std::array<std::string_view, 3> kSlotNames = {"MuneUsingSlot", "EspiUsingSlot", "BotasUsingSlot"};

// The null check covers an empty slot. A worn permanent item gives its raw count, which can be
// negative, such as -1.
int Rest(const Item* item) { return item ? item->durRest : 0; }
int Power(const Item* item) { return item ? item->equipamiento : 0; }

// A purchase that would leave the item not owned (no matchdays, no permanent mark) grants nothing.
bool Grantable(const Item& item) { return item.durMax > 0 || item.IsPermanent(); }

// The sum saturates before it is clamped, so it cannot overflow an int: 99,999,990 plus 30 becomes
// 100,000,000. The bound is the one Parse accepts; a larger saved count would make the whole file
// read as damaged.
void AddMatchdays(Item& item, int jornadas) {
  item.durRest = std::clamp(platform::math::SaturatingAdd(item.durRest, jornadas), -ItemsMNG::kMaxMatchdays,
                            ItemsMNG::kMaxMatchdays);
}

// Achievements are optional: without a LogrosMNG the stage is skipped and the purchase still goes
// through.
void SumarEtapaLogro(LogrosMNG* logros, std::string_view key) {
  if (logros) logros->SumarEtapaClaves({key});
}

// What a file holds, read whole before anything is applied.
struct Saved {
  // Indexed by tipo - 1, like kSlotNames.
  std::array<std::string, 3> slots;
  // The pointers lead into the catalogue map passed to Parse, so they must be used while those
  // records still exist.
  std::vector<std::pair<Item*, int>> rests;
};

// nullopt when damaged: a short line, a count that does not parse or is out of range, a slot
// holding an item of another kind. Lines and keys it does not know are skipped.
std::optional<Saved> Parse(std::string_view content, platform::OrderedMap<std::string, Item>& items) {
  Saved saved;
  for (const std::string_view row : text::SplitRows(content)) {
    const auto fields = text::Split(row, ',');
    if (fields[0] == "dItems") {
      if (fields.size() < 3) return std::nullopt;
      Item* item = items.Find(fields[1]);
      // Skipped before the count is read, so a bad number on an item the catalogue no longer has
      // does not condemn the file.
      if (!item) continue;
      // Only a permanent item is owned below 0.
      const int lowest = item->IsPermanent() ? -ItemsMNG::kMaxMatchdays : 0;
      // A count of -1 is accepted for a permanent item, but for any other item it rejects the
      // whole file.
      const auto rest = text::ParseIntInRange(fields[2], lowest, ItemsMNG::kMaxMatchdays);
      if (!rest) return std::nullopt;
      // A repeated key is kept twice; LoadData applies the entries in file order, so the last one
      // wins.
      saved.rests.emplace_back(item, *rest);
      continue;
    }
    const auto slot = std::find(kSlotNames.begin(), kSlotNames.end(), fields[0]);
    if (slot == kSlotNames.end()) continue;
    if (fields.size() < 2) return std::nullopt;
    const auto index = static_cast<std::size_t>(slot - kSlotNames.begin());
    const Item* item = items.Find(fields[1]);
    // The position fixes the kind: "BotasUsingSlot" is index 2 and accepts only an item of tipo 3.
    if (item && item->tipo != static_cast<int>(index) + 1) return std::nullopt;
    // A key the catalogue no longer has reads as an empty slot.
    saved.slots[index] = item ? item->name : std::string();
  }
  return saved;
}

}  // namespace

// The sibling managers may be absent: ComprarItems then refuses to sell without a PlayerMNG, while
// packs and gifts do not need one.
void ItemsMNG::OnWake() {
  catalogo_.Resolve(GetGameObject(), "ItemsMNG");
  playerMNG_ = GetGameObject().GetComponent<PlayerMNG>();
  logros_ = GetGameObject().GetComponent<LogrosMNG>();
  platform::StaticInstance<ItemsMNG>::Publish(*this);
}

int ItemsMNG::getMuneUsing_Rest() const { return Rest(GetGymUsingItem()); }
int ItemsMNG::getEspiUsing_Rest() const { return Rest(GetEspiUsingItem()); }
int ItemsMNG::getBotasUsing_Rest() const { return Rest(GetBotasUsingItem()); }
int ItemsMNG::getGymEquipamiento() const { return Power(GetGymUsingItem()); }
int ItemsMNG::getEspinillerasEquipamiento() const { return Power(GetEspiUsingItem()); }
int ItemsMNG::getBotasEquipamiento() const { return Power(GetBotasUsingItem()); }

// An empty slot adds 0, so values of 4 and 3 with the third slot empty give 7. Matchdays left do
// not scale the value.
int ItemsMNG::getEquipmentPower() const {
  return getBotasEquipamiento() + getEspinillerasEquipamiento() + getGymEquipamiento();
}

// Returns the member itself so that PutOn can write through it; a tipo outside 1 to 3 has no slot.
std::string* ItemsMNG::SlotOf(const Item& item) {
  switch (item.tipo) {
    case 1:
      return &MuneUsingSlot;
    case 2:
      return &EspiUsingSlot;
    case 3:
      return &BotasUsingSlot;
    default:
      return nullptr;
  }
}

// The slot stores item.name, which later serves as the lookup key, so a record's name must equal
// its key in the catalogue. An owned item without a slot still returns true.
bool ItemsMNG::PutOn(const Item& item) {
  if (!item.IsOwned()) return false;
  if (std::string* slot = SlotOf(item)) *slot = item.name;
  return true;
}

void ItemsMNG::EquiparObjeto(std::string_view key) {
  const Item* item = dItems().Find(key);
  if (!item) {
    Debugger::LogError(DebugTags::SHOP, std::string("No such item: ") + std::string(key));
    return;
  }
  if (!PutOn(*item)) {
    Debugger::LogWarning(DebugTags::SHOP, std::string("Item not owned, not worn: ") + std::string(key));
    return;
  }
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundSelect2();
  SaveData();
}

void ItemsMNG::ComprarItems(std::string_view key) {
  Item* item = dItems().Find(key);
  PlayerMNG* player = playerMNG_.Get();
  if (!item || !player || !Grantable(*item)) {
    Debugger::LogError(DebugTags::SHOP, std::string("Cannot buy item: ") + std::string(key));
    return;
  }
  // A negative price counts as 0; otherwise the subtraction below would hand out coins.
  const int coste = std::max(0, item->coste);
  // Nothing has changed yet, so a refusal leaves the item, slot and coins as they were.
  if (!player->CheckCoins(coste, true)) return;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundComprar();
  // Matchdays first: only an owned item is worn.
  AddMatchdays(*item, item->durMax);
  EquiparObjeto(key);
  player->UpdateCoins(-coste);
  CheckLogrosCompraItems(item->tipo);
  SaveData();
}

void ItemsMNG::ComprarPack(std::string_view key) {
  const std::array<std::string, 3>* pack = dPacks().Find(key);
  if (!pack) {
    Debugger::LogError(DebugTags::SHOP, std::string("No such item pack: ") + std::string(key));
    return;
  }
  // PutOn is used instead of EquiparObjeto, so a pack causes one save and no selection sounds. A
  // missing key is logged and the rest of the pack is still granted; if two items share a kind,
  // the later one is worn.
  for (const std::string& itemKey : *pack) {
    Item* item = dItems().Find(itemKey);
    if (!item) {
      Debugger::LogError(DebugTags::SHOP, "No such item in pack " + std::string(key) + ": " + itemKey);
      continue;
    }
    AddMatchdays(*item, item->durMax);
    PutOn(*item);
  }
  Debugger::Log(DebugTags::SHOP, "HAS COMPRADO " + std::string(key));
  SaveData();
  CheckLogrosCompraPacks(key);
}

void ItemsMNG::Regalar(std::string_view key, int jornadas) {
  Item* item = dItems().Find(key);
  if (!item) {
    Debugger::LogError(DebugTags::SHOP, std::string("No such item to give: ") + std::string(key));
    return;
  }
  if (item->IsPermanent()) {
    // Adding matchdays would make it a temporary item that the countdown can end.
    if (!item->IsOwned()) item->durRest = -1;
  } else {
    // A negative gift counts as 0. An item with 4 matchdays left that is given 3 ends with 7.
    AddMatchdays(*item, std::max(0, jornadas));
  }
  EquiparObjeto(key);
}

void ItemsMNG::RegaloItem(std::string_view key) { Regalar(key, 3); }
void ItemsMNG::RegaloPack(std::string_view key) { Regalar(key, 10); }
void ItemsMNG::RegaloPack(std::string_view key, int jornadas) { Regalar(key, jornadas); }

void ItemsMNG::RegaloPacks(std::string_view key, int jornadas) {
  if (key != "pro_pack") return;
  // An empty slot or a worn level up to 5 qualifies, while level 6 stays on. A level-5 piece
  // already worn qualifies too and gains the matchdays.
  const auto replaceable = [](const Item* worn) { return !worn || worn->nivel <= 5; };
  if (replaceable(GetBotasUsingItem())) RegaloPack("Botas L5", jornadas);
  if (replaceable(GetGymUsingItem())) RegaloPack("Muneq L5", jornadas);
  if (replaceable(GetEspiUsingItem())) RegaloPack("Espin L5", jornadas);
}

void ItemsMNG::RestarJornadaItems() {
  // Only boots honour the permanent mark; the other kinds count down whatever their durMax. A worn
  // item already at 0 is not counted down, or it would turn into a permanent one at -1.
  const auto countDown = [](Item* item) {
    // A count of 1 becomes 0 and frees the slot below, while -1 becomes -2 and stays worn. The
    // lower bound keeps the count within what Parse accepts.
    if (item && item->durRest != 0 && item->durRest > -kMaxMatchdays) --item->durRest;
  };
  if (Item* botas = dItems().Find(BotasUsingSlot); botas && !botas->IsPermanent()) countDown(botas);
  countDown(dItems().Find(EspiUsingSlot));
  countDown(dItems().Find(MuneUsingSlot));
  // Runs after the countdown and before the save, so the file does not name an item that has just
  // run out.
  ResetEmptySlots();
  SaveData();
}

void ItemsMNG::ResetEmptySlots() {
  for (std::string* slot : {&MuneUsingSlot, &EspiUsingSlot, &BotasUsingSlot}) {
    const Item* item = dItems().Find(*slot);
    if (item && item->durRest == 0) slot->clear();
  }
}

// Only ComprarItems comes here, so packs and gifts add no stage to these three achievements.
void ItemsMNG::CheckLogrosCompraItems(int tipo) {
  switch (tipo) {
    case 1:
      SumarEtapaLogro(logros_.Get(), "Logro_ComprarSesionGym");
      break;
    case 2:
      SumarEtapaLogro(logros_.Get(), "Logro_ComprarEspinilleras");
      break;
    case 3:
      SumarEtapaLogro(logros_.Get(), "Logro_ComprarBotas");
      break;
    default:
      break;
  }
}

void ItemsMNG::CheckLogrosCompraPacks(std::string_view key) {
  if (key == "super_pack") SumarEtapaLogro(logros_.Get(), "Logro_ComprarPackGalactico");
}

// Changes memory only. The counts sit in the shared catalogue records, so clearing the slots alone
// would leave the items owned.
void ItemsMNG::NewCareer() {
  for (auto& [key, item] : dItems()) item.durRest = 0;
  MuneUsingSlot.clear();
  EspiUsingSlot.clear();
  BotasUsingSlot.clear();
}

void ItemsMNG::LoadData() {
  // Serialize leaves out items with nothing left, so every count must start at 0 for a missing
  // line to mean 0.
  NewCareer();
  const auto content = career_save::Open(kSaveFile, DebugTags::LOAD);
  if (content) {
    if (auto saved = Parse(*content, dItems())) {
      MuneUsingSlot = std::move(saved->slots[0]);
      EspiUsingSlot = std::move(saved->slots[1]);
      BotasUsingSlot = std::move(saved->slots[2]);
      for (const auto& [item, rest] : saved->rests) item->durRest = rest;
    } else {
      career_save::Damaged(kSaveFile, *content, DebugTags::LOAD);
    }
  }
  // Needed after loading too: a slot line may name an item that has no "dItems" line, whose count
  // is therefore 0.
  ResetEmptySlots();
}

std::string ItemsMNG::Serialize() const {
  std::string content;
  for (const auto& [name, slot] :
       {std::pair{kSlotNames[0], &MuneUsingSlot}, std::pair{kSlotNames[1], &EspiUsingSlot},
        std::pair{kSlotNames[2], &BotasUsingSlot}}) {
    content.append(name).append(",").append(*slot).append("\n");
  }
  for (const auto& [key, item] : dItems()) {
    // Permanent items are written even at 0. A negative count on any other item is left out, since
    // Parse would refuse it.
    if (item.durRest > 0 || item.IsPermanent())
      content.append("dItems,")
          .append(item.name)
          .append(",")
          .append(text::FormatInt(item.durRest))
          .append("\n");
  }
  content += '\n';
  return content;
}

void ItemsMNG::SaveData() { career_save::Save(kSaveFile, Serialize(), DebugTags::LOAD); }

// The file must go first, or LoadData would bring the old equipment back.
void ItemsMNG::ResetData() {
  career_save::Delete(kSaveFile);
  LoadData();
}
