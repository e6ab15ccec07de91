#pragma once
// The worn equipment: wristband, shin guards and boots. The records, with their matchdays left,
// are the shop's; this manager keeps the three worn slots, sells, gives and counts the items down
// after every match, and keeps them in "Items.txt". The worn items' equipment values add up to
// the equipment power that the match and the screens read.

#include <array>
#include <string>
#include <string_view>

#include "career/CatalogoBienes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/StaticInstance.h"

class LogrosMNG;
class PlayerMNG;

class ItemsMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Items.txt";
  // The most matchdays a record may hold either way: far beyond any career, far from the int limit.
  static constexpr int kMaxMatchdays = 100'000'000;

  static ItemsMNG* Instance() { return platform::StaticInstance<ItemsMNG>::Get(); }

  platform::OrderedMap<std::string, Item>& dItems() { return catalogo_.Get().dItems; }
  const platform::OrderedMap<std::string, Item>& dItems() const { return catalogo_.Get().dItems; }
  platform::OrderedMap<std::string, std::array<std::string, 3>>& dPacks() {
    return catalogo_.Get().dPackItems;
  }
  platform::OrderedMap<std::string, Item>& getItems() { return dItems(); }
  platform::OrderedMap<std::string, std::array<std::string, 3>>& getPacks() { return dPacks(); }

  std::string MuneUsingSlot;
  std::string EspiUsingSlot;
  std::string BotasUsingSlot;

  const std::string& getMuneUsingSlot() const { return MuneUsingSlot; }
  const std::string& getEspiUsingSlot() const { return EspiUsingSlot; }
  const std::string& getBotasUsingSlot() const { return BotasUsingSlot; }
  // The worn record; nullptr when the slot is empty or its key is not in the catalogue.
  const Item* GetGymUsingItem() const { return dItems().Find(MuneUsingSlot); }
  const Item* GetEspiUsingItem() const { return dItems().Find(EspiUsingSlot); }
  const Item* GetBotasUsingItem() const { return dItems().Find(BotasUsingSlot); }
  int getMuneUsing_Rest() const;
  int getEspiUsing_Rest() const;
  int getBotasUsing_Rest() const;
  int getGymEquipamiento() const;
  int getEspinillerasEquipamiento() const;
  int getBotasEquipamiento() const;
  int getEquipmentPower() const;

  // Wears an owned item in the slot of its kind and saves; an item not owned is refused, since a
  // worn item at 0 matchdays would count down into a permanent one.
  void EquiparObjeto(std::string_view key);
  // For coins: adds its matchdays and wears it.
  void ComprarItems(std::string_view key);
  // A pack paid with real money: no coins are taken.
  void ComprarPack(std::string_view key);
  // Gifts: 3, 10 or the given matchdays more, and worn. A permanent item stays permanent.
  void RegaloItem(std::string_view key);
  void RegaloPack(std::string_view key);
  void RegaloPack(std::string_view key, int jornadas);
  // The reward boxes' bundle "pro_pack": each level-5 piece replaces a worn piece of level 5 or
  // less, or fills an empty slot.
  void RegaloPacks(std::string_view key, int jornadas);
  // After every match the worn items lose a matchday; used-up ones leave their slots.
  void RestarJornadaItems();
  // Empties each slot whose item has exactly 0 matchdays left; a permanent item below 0 stays.
  void ResetEmptySlots();
  void CheckLogrosCompraItems(int tipo);
  void CheckLogrosCompraPacks(std::string_view key);

  // A missing file is created empty; a damaged one leaves a new career's equipment.
  void LoadData();
  void SaveData();
  // A new career: no file, no slot, and no matchdays left on any shared item record.
  void ResetData();
  // "Items.txt" as SaveData writes it.
  std::string Serialize() const;

 protected:
  void OnWake() override;
  void OnStart() override { LoadData(); }

 private:
  std::string* SlotOf(const Item& item);
  // Into its slot when owned; no sound, no save.
  bool PutOn(const Item& item);
  void Regalar(std::string_view key, int jornadas);
  void NewCareer();

  CatalogoRef catalogo_;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<LogrosMNG> logros_;
};
