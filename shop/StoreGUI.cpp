/*
 * Switches the shop panel between its tabs. The click handlers go through SelectTab, which clears
 * the filter, records the tab's name and leaves one background visible; OnItemClick then sets its
 * filter and plays the filter menu's tweens. The handles may be unset, so each is tested before
 * use.
 */
#include "shop/StoreGUI.h"

#include <array>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Tween.h"

void StoreGUI::OnCoinsClick() { SelectTab(kCoinsTab, Coins); }

void StoreGUI::OnLifestyleClick() { SelectTab(kLifestyleTab, Lifestyle); }

namespace {

constexpr std::array<std::pair<std::string_view, ItemsFilter>, 5> kFiltros = {{
    {"Button_FiltroAgentes", ItemsFilter::AgentesYEntrenadores},
    {"Button_FiltroBotas", ItemsFilter::Botas},
    {"Button_FiltroEspinilleras", ItemsFilter::Espinilleras},
    {"Button_FiltroGym", ItemsFilter::Gimnasio},
    {"Button_FiltroPacks", ItemsFilter::Packs},
}};

}  // namespace

ItemsFilter StoreGUI::FilterFromName(std::string_view buttonName) {
  for (const auto& [name, filter] : kFiltros) {
    if (name == buttonName) return filter;
  }
  return ItemsFilter::None;
}

std::string_view StoreGUI::NameOfFilter(ItemsFilter filter) {
  for (const auto& [name, each] : kFiltros) {
    if (each == filter) return name;
  }
  // None has no row in the table, so it ends up here.
  return {};
}

void StoreGUI::OnItemClick(std::string_view filterButton) {
  SelectTab(kItemsTab, Items);
  // Set after SelectTab, which resets the filter to None; the other way round the chosen filter
  // would be lost.
  currentItemsFilter = FilterFromName(filterButton);
  if (MenuFiltrosItems) platform::PlayTweens(*MenuFiltrosItems, true);
}

void StoreGUI::SelectTab(const char* tab, const platform::Handle<platform::GameObject>& background) {
  currentItemsFilter = ItemsFilter::None;
  sCurrentTab = tab;
  // Hiding all four first means the tab shown before needn't be known.
  for (auto* each : {&Drinks, &Items, &Lifestyle, &Coins}) {
    if (*each) (*each)->SetActive(false);
  }
  if (background) background->SetActive(true);
  // Only the items tab shows the filters.
  if (MenuFiltrosItems) platform::PlayTweens(*MenuFiltrosItems, false);
}

void StoreGUI::Describe(platform::ComponentType<StoreGUI>& type) {
  type.Field("Drinks", &StoreGUI::Drinks)
      .Field("Items", &StoreGUI::Items)
      .Field("Lifestyle", &StoreGUI::Lifestyle)
      .Field("Coins", &StoreGUI::Coins)
      .Field("MenuFiltrosItems", &StoreGUI::MenuFiltrosItems);
}
