#include "shop/StoreGUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Tween.h"

void StoreGUI::OnCoinsClick() { SelectTab(kCoinsTab, Coins); }

void StoreGUI::OnLifestyleClick() { SelectTab(kLifestyleTab, Lifestyle); }

void StoreGUI::SelectTab(const char* tab, const platform::Handle<platform::GameObject>& background) {
  currentItemsFilter = ItemsFilter::None;
  sCurrentTab = tab;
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
