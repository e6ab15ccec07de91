#pragma once
// The shop panel of the career menu. So far only the tab switches to the coin packs (which the
// not-enough-coins pop-up opens), to the luxury goods (which the luxury tiles open) and to the items
// tab on one of its filters (which the home screen opens) exist; the rows, the other tabs and the
// buying actions come later.

#include <string>
#include <string_view>

#include "foundation/StoreRoles.h"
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

class StoreGUI : public LifestyleStoreView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<StoreGUI>& type);

  static constexpr const char* kCoinsTab = "coins";
  static constexpr const char* kLifestyleTab = "lujo";
  static constexpr const char* kItemsTab = "items";

  // The filter a filter button's name stands for, and back ("" for None).
  static ItemsFilter FilterFromName(std::string_view buttonName);
  static std::string_view NameOfFilter(ItemsFilter filter);

  std::string sCurrentTab = "drinks";
  ItemsFilter currentItemsFilter = ItemsFilter::None;
  // The tab backgrounds and the items tab's filter menu.
  platform::Handle<platform::GameObject> Drinks, Items, Lifestyle, Coins, MenuFiltrosItems;

  void OnCoinsClick();
  void OnLifestyleClick() override;
  // The items tab with the filter of that button ("Button_FiltroBotas", ...).
  void OnItemClick(std::string_view filterButton);

 private:
  // Shows one tab's background and hides the filters, which only the items tab has.
  void SelectTab(const char* tab, const platform::Handle<platform::GameObject>& background);
};
