/*
 * Hooks the tile's own button to a click handler that looks up the screen on AnchorGUI and passes
 * it the tile's team id and position.
 */
#include "menus/BanderasPrefab.h"

#include "menus/ConfigPlayer_GUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

void BanderasPrefab::OnWake() {
  if (auto* button = GetGameObject().GetComponent<platform::UIButton>())
    button->AddAction(*this, [this] { OnClick(); });
}

void BanderasPrefab::OnClick() {
  // Without an anchor, or a screen on it, the tap does nothing.
  auto* screen = AnchorGUI ? AnchorGUI->GetComponent<ConfigPlayer_GUI>() : nullptr;
  if (screen) screen->OnTeamClick(idEquipo, GetTransform().Position());
}

void BanderasPrefab::Describe(platform::ComponentType<BanderasPrefab>& type) {
  type.Field("idEquipo", &BanderasPrefab::idEquipo).Field("AnchorGUI", &BanderasPrefab::AnchorGUI);
}
