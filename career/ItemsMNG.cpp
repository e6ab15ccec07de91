#include "career/ItemsMNG.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "platform/core/GameObject.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

int Rest(const Item* item) { return item ? item->durRest : 0; }
int Power(const Item* item) { return item ? item->equipamiento : 0; }

void SumarEtapaLogro(LogrosMNG* logros, std::string_view key) {
  if (!logros) return;
  for (const auto& [id, logro] : logros->dLogros) {
    if (!logro.conseguido && logro.descripcion == key) logros->SumarEtapa(id);
  }
}

}  // namespace

void ItemsMNG::OnWake() {
  catalogo_.Resolve(GetGameObject(), "ItemsMNG");
  playerMNG_ = GetGameObject().GetComponent<PlayerMNG>();
  logros_ = GetGameObject().GetComponent<LogrosMNG>();
}

int ItemsMNG::getMuneUsing_Rest() const { return Rest(GetGymUsingItem()); }
int ItemsMNG::getEspiUsing_Rest() const { return Rest(GetEspiUsingItem()); }
int ItemsMNG::getBotasUsing_Rest() const { return Rest(GetBotasUsingItem()); }

int ItemsMNG::getEquipmentPower() const {
  return Power(GetBotasUsingItem()) + Power(GetEspiUsingItem()) + Power(GetGymUsingItem());
}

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

void ItemsMNG::EquiparObjeto(std::string_view key) {
  const Item* item = dItems().Find(key);
  if (!item) {
    Debugger::LogError(DebugTags::SHOP, std::string("No such item: ") + std::string(key));
    return;
  }
  if (std::string* slot = SlotOf(*item)) *slot = item->name;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundSelect2();
  // Saving to "Items.txt" comes with the items file.
}

void ItemsMNG::ComprarItems(std::string_view key) {
  Item* item = dItems().Find(key);
  PlayerMNG* player = playerMNG_.Get();
  if (!item || !player) {
    Debugger::LogError(DebugTags::SHOP, std::string("Cannot buy item: ") + std::string(key));
    return;
  }
  if (!player->CheckCoins(item->coste, true)) return;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundComprar();
  EquiparObjeto(key);
  item->durRest += item->durMax;
  player->UpdateCoins(-item->coste);
  CheckLogrosCompraItems(item->tipo);
}

void ItemsMNG::ComprarPack(std::string_view key) {
  const std::array<std::string, 3>* pack = dPacks().Find(key);
  if (!pack) {
    Debugger::LogError(DebugTags::SHOP, std::string("No such item pack: ") + std::string(key));
    return;
  }
  for (const std::string& itemKey : *pack) {
    Item* item = dItems().Find(itemKey);
    if (!item) {
      Debugger::LogError(DebugTags::SHOP, "No such item in pack " + std::string(key) + ": " + itemKey);
      continue;
    }
    if (std::string* slot = SlotOf(*item)) *slot = item->name;
    item->durRest += item->durMax;
  }
  Debugger::Log(DebugTags::SHOP, "HAS COMPRADO " + std::string(key));
  CheckLogrosCompraPacks(key);
}

void ItemsMNG::RestarJornadaItems() {
  // Only boots honour the permanent mark; the other kinds count down whatever their durMax. A worn
  // item already at 0 is not counted down, or it would turn into a permanent one at -1.
  if (Item* botas = dItems().Find(BotasUsingSlot); botas && botas->durMax != -1 && botas->durRest != 0)
    --botas->durRest;
  for (const std::string* slot : {&EspiUsingSlot, &MuneUsingSlot}) {
    if (Item* item = dItems().Find(*slot); item && item->durRest != 0) --item->durRest;
  }
  ResetEmptySlots();
  // Saving to "Items.txt" comes with the items file.
}

void ItemsMNG::ResetEmptySlots() {
  for (std::string* slot : {&MuneUsingSlot, &EspiUsingSlot, &BotasUsingSlot}) {
    const Item* item = dItems().Find(*slot);
    if (item && item->durRest == 0) slot->clear();
  }
}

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
