#include "menus/PrePartidoGUI.h"

#include "match/PartidoGUI.h"
#include "menus/MenuGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"

void PrePartidoGUI::OnWake() {
  menu_ = GetGameObject().GetComponent<MenuGUI>();
  if (auto* button = Play ? Play->GetComponentInChildren<platform::UIButton>(true) : nullptr) {
    button->AddAction(*this, [this] { OnPlayClick(); });
  }
}

void PrePartidoGUI::OnPlayClick() {
  if (menu_) menu_->OnPlayClick();
  if (!PanelPartidos) {
    platform::LogError("PrePartidoGUI: no match screen to open");
    return;
  }
  PanelPartidos->SetActive(true);
  if (auto* partido = PanelPartidos->GetComponent<PartidoGUI>()) {
    partido->LoadData();
    partido->SetPartidoGUI();
  }
}

void PrePartidoGUI::Describe(platform::ComponentType<PrePartidoGUI>& type) {
  type.Field("PanelPartidos", &PrePartidoGUI::PanelPartidos).Field("Play", &PrePartidoGUI::Play);
}
