#include "shop/StoreGUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Tween.h"

void StoreGUI::OnCoinsClick() {
  currentItemsFilter = ItemsFilter::None;
  sCurrentTab = kCoinsTab;
  for (auto* background : {&Drinks, &Items, &Lifestyle, &Coins}) {
    if (*background) (*background)->SetActive(false);
  }
  if (Coins) Coins->SetActive(true);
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
