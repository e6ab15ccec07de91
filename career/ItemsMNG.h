#pragma once
// The worn equipment: wristband, shin guards and boots. The records, with their matchdays left,
// are the shop's; this manager keeps the three worn slots.

#include <string>
#include <string_view>
#include <vector>

#include "career/CatalogoBienes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

class LogrosMNG;
class PlayerMNG;

class ItemsMNG : public platform::Component {
 public:
  platform::OrderedMap<std::string, Item>& dItems() { return catalogo_.Get().dItems; }
  const platform::OrderedMap<std::string, Item>& dItems() const { return catalogo_.Get().dItems; }
  platform::OrderedMap<std::string, std::array<std::string, 3>>& dPacks() {
    return catalogo_.Get().dPackItems;
  }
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
  int getEquipmentPower() const;

  // Wears the item in the slot of its kind.
  void EquiparObjeto(std::string_view key);
  // For coins: wears it and adds its matchdays.
  void ComprarItems(std::string_view key);
  // A pack paid with real money: no coins are taken.
  void ComprarPack(std::string_view key);
  // After every match the worn items lose a matchday; used-up ones leave their slots.
  void RestarJornadaItems();
  // Empties each slot whose item has exactly 0 matchdays left; a permanent item below 0 stays.
  void ResetEmptySlots();
  void CheckLogrosCompraItems(int tipo);
  void CheckLogrosCompraPacks(std::string_view key);

 protected:
  void OnWake() override;

 private:
  std::string* SlotOf(const Item& item);
  CatalogoRef catalogo_;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<LogrosMNG> logros_;
};
