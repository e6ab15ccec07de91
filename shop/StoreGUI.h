#pragma once
// The shop panel of the career menu. So far only the tab switch to the coin packs exists, which
// the not-enough-coins pop-up opens; the rows, the other tabs and the buying actions come later.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

// The items tab's filter; any other filter button name maps to None.
enum class ItemsFilter {
  AgentesYEntrenadores = 0,
  Botas = 1,
  Espinilleras = 2,
  Gimnasio = 3,
  Packs = 4,
  None = 5
};

class StoreGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<StoreGUI>& type);

  static constexpr const char* kCoinsTab = "coins";

  std::string sCurrentTab = "drinks";
  ItemsFilter currentItemsFilter = ItemsFilter::None;
  // The tab backgrounds and the items tab's filter menu.
  platform::Handle<platform::GameObject> Drinks, Items, Lifestyle, Coins, MenuFiltrosItems;

  void OnCoinsClick();
};
