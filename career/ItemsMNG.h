#pragma once
// The worn equipment: wristband, shin guards and boots. The records belong to the shop's
// catalogue; until it exists they are filled in by whoever owns them. Gifts and the file
// "Items.txt" come with their issue.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"

class LogrosMNG;
class PlayerMNG;

struct Item {
  std::string name;
  int coste = 0;
  int equipamiento = 0;
  int durMax = 0;   // matchdays per purchase; -1 marks a permanent item
  int durRest = 0;  // matchdays left
  int tipo = 0;     // 1 wristband, 2 shin guards, 3 boots
  int nivel = 0;
};

class ItemsMNG : public platform::Component {
 public:
  platform::OrderedMap<std::string, Item> dItems;
  platform::OrderedMap<std::string, std::vector<std::string>> dPacks;  // pack key -> item keys
  std::string MuneUsingSlot;
  std::string EspiUsingSlot;
  std::string BotasUsingSlot;

  const std::string& getMuneUsingSlot() const { return MuneUsingSlot; }
  const std::string& getEspiUsingSlot() const { return EspiUsingSlot; }
  const std::string& getBotasUsingSlot() const { return BotasUsingSlot; }
  // The worn record; nullptr when the slot is empty or its key is not in the catalogue.
  const Item* GetGymUsingItem() const { return dItems.Find(MuneUsingSlot); }
  const Item* GetEspiUsingItem() const { return dItems.Find(EspiUsingSlot); }
  const Item* GetBotasUsingItem() const { return dItems.Find(BotasUsingSlot); }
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
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<LogrosMNG> logros_;
};
