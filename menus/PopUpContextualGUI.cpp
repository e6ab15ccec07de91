/*
 * Shows the not-enough-coins pop-up and leads from it to the shop or back to the screen below.
 * LaunchPopUp finds the screens, picks the OK button that suits the one in front and sets bFadeIn;
 * OnPhysicsStep then advances the fade until FadeInStep returns false. The click handlers all call
 * Close, which clears the flag and switches the panel off.
 */
#include "menus/PopUpContextualGUI.h"

#include "foundation/MenuScene.h"
#include "foundation/PanelFade.h"
#include "foundation/PlayerMNG.h"
#include "menus/PostPartidoGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UILabel.h"
#include "shop/StoreGUI.h"

namespace {

// An unassigned panel counts as off, and so does an active one below an inactive parent.
bool IsOn(const platform::Handle<platform::GameObject>& object) {
  return object && object->ActiveInHierarchy();
}

void SetOn(const platform::Handle<platform::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void PopUpContextualGUI::OnWake() {
  if (botonVideo) {
    if (platform::GameObject* inner = botonVideo->FindChild("button_OK", true)) {
      botonVideo2 = inner->GetComponent<platform::UISprite>();
    }
    if (auto* button = botonVideo->GetComponent<platform::UIButton>()) {
      // Read from the button itself, so DisableVideoButton can tint the sprites in the button's
      // own disabled color.
      defaultColor = button->StateColor(platform::UIButton::State::Normal);
      disabledColor = button->StateColor(platform::UIButton::State::Disabled);
    }
  }
  BindButtons();
}

void PopUpContextualGUI::FindScreens() {
  // Looked up at each launch: the screens live under the main anchor, some of them inactive until
  // shown, and some (the casino's) are built after the pop-up wakes.
  platform::GameObject* anchor = platform::GameObject::Find(brivantix::MenuScene::kMainAnchor);
  // Without the anchor the handles keep what an earlier launch found.
  if (!anchor) return;
  MenuGUI = anchor->GetComponentInChildren<MenuShellView>(true);
  StoreGUI_ = anchor->GetComponentInChildren<StoreGUI>(true);
  CasinoGUI = anchor->GetComponentInChildren<CasinoGames>(true);
  PostPartidoGUI_ = anchor->GetComponentInChildren<PostPartidoGUI>(true);
  // The results screen is built by code, so no scene file can point at it.
  if (!PanelPostPartido && PostPartidoGUI_) PanelPostPartido = &PostPartidoGUI_->GetGameObject();
}

void PopUpContextualGUI::BindButtons() {
  auto bind = [this](const platform::Handle<platform::GameObject>& object,
                     void (PopUpContextualGUI::*click)()) {
    if (auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr) {
      button->AddAction(*this, [this, click] { (this->*click)(); });
    }
  };
  bind(BotonOk, &PopUpContextualGUI::OnOKClick);
  bind(BotonCasinoOk, &PopUpContextualGUI::OnOKClickCasino);
  bind(botonVideo, &PopUpContextualGUI::OnOKClickVideo);
  bind(BotonCancel, &PopUpContextualGUI::OnCancelClick);
}

void PopUpContextualGUI::OnStart() {
  if (!PanelPopup) return;
  PanelPopup->Alpha(0.0f);
  PanelPopup->GetGameObject().SetActive(true);
}

void PopUpContextualGUI::LaunchPopUp() {
  // Comes first because the results-screen test at the end reads PanelPostPartido, which this call
  // may fill.
  FindScreens();
  // Either card game is enough. With PanelBlackjack on, BotonCasinoOk goes on and BotonOk off, so
  // one OK button shows at a time.
  const bool casino = IsOn(PanelBlackjack) || IsOn(PanelCartaAlta);
  SetOn(BotonCasinoOk, casino);
  SetOn(BotonOk, !casino);
  if (PanelPopup) PanelPopup->GetGameObject().SetActive(true);
  for (const auto* ok : {&BotonOk, &BotonCasinoOk}) {
    if (!*ok) continue;
    // Only x changes; each button keeps its own y and z.
    platform::Vector3 position = (*ok)->GetTransform().LocalPosition();
    position.x = kOkButtonX;
    (*ok)->GetTransform().LocalPosition(position);
  }
  DisableVideoButton();
  if (PanelPopup) PanelPopup->Alpha(0.0f);
  // Set once alpha is 0, so a launch over a pop-up already showing fades in from the start again.
  bFadeIn = true;
  if (IsOn(PanelPostPartido) && PostPartidoGUI_) {
    PostPartidoGUI_->ClosePanelAgente();
    PostPartidoGUI_->ClosePanelEntrenador();
  }
}

void PopUpContextualGUI::DisableVideoButton() {
  if (!botonVideo) return;
  botonVideo->SetActive(false);
  if (auto* box = botonVideo->GetComponent<platform::UIHitBox>()) box->Enabled(false);
  if (auto* sprite = botonVideo->GetComponent<platform::UISprite>()) sprite->Tint(disabledColor);
  if (botonVideo2) botonVideo2->Tint(disabledColor);
  if (platform::GameObject* label = botonVideo->FindChild("Label_OK", true)) {
    if (auto* text = label->GetComponent<platform::UILabel>())
      text->Text(platform::Localization::Current().Get("Gratis"));
  }
}

void PopUpContextualGUI::OnPhysicsStep() {
  // The returned value becomes the new flag, so the fade switches itself off when it is done.
  if (bFadeIn && PanelPopup) bFadeIn = FadeInStep(*PanelPopup, kFadeSpeed);
}

void PopUpContextualGUI::OnOKClick() {
  // With the menu in front, the shop opens through the menu shell; over another screen it is laid
  // on top as a pop-up.
  if (IsOn(PanelMenu)) {
    if (MenuGUI) {
      MenuGUI->OnStoreClick();
    } else {
      platform::LogWarning("PopUpContextualGUI: no menu shell to open the shop through");
    }
  } else {
    ShowStoreAsPopUp();
  }
  // Runs after either branch, so the shop has been asked to open before it is sent to its coin
  // packs.
  if (StoreGUI_) StoreGUI_->OnCoinsClick();
  Close();
}

void PopUpContextualGUI::OnOKClickCasino() {
  // Unlike OnOKClick, this path doesn't go through the menu shell, and the casino is told once the
  // shop is on.
  Close();
  ShowStoreAsPopUp();
  if (CasinoGUI) CasinoGUI->AbrirTienda();
}

void PopUpContextualGUI::OnOKClickVideo() {
  if (PlayerMNG* player = PlayerMNG::Instance()) player->UpdateCoins(1);
  Close();
}

void PopUpContextualGUI::OnCancelClick() { Close(); }

bool PopUpContextualGUI::IsShown() const {
  // bFadeIn covers the moment after a launch when alpha is still 0. The resting state OnStart
  // leaves, active at alpha 0 with no fade running, counts as not shown.
  return PanelPopup && PanelPopup->GetGameObject().ActiveInHierarchy() &&
         (bFadeIn || PanelPopup->Alpha() > 0.0f);
}

void PopUpContextualGUI::ShowStoreAsPopUp() {
  if (!PanelTienda) return;
  PanelTienda->SetActive(true);
  // These children belong to the pop-up form of the shop; the menu branch of OnOKClick doesn't
  // turn them on.
  for (const char* part : {"Sprite_X", "PopUpBack"}) {
    if (platform::GameObject* child = PanelTienda->FindChild(part, true)) child->SetActive(true);
  }
}

void PopUpContextualGUI::Close() {
  // Cleared so that physics steps stop raising the alpha of a closed panel. Alpha itself stays as
  // it is until LaunchPopUp sets it to 0.
  bFadeIn = false;
  if (PanelPopup) PanelPopup->GetGameObject().SetActive(false);
}

void PopUpContextualGUI::Describe(platform::ComponentType<PopUpContextualGUI>& type) {
  // The handles that FindScreens and OnWake fill at run time are not listed. PanelPostPartido is,
  // and a value set here takes precedence over the one FindScreens would find.
  type.Field("PanelPopup", &PopUpContextualGUI::PanelPopup)
      .Field("BotonOk", &PopUpContextualGUI::BotonOk)
      .Field("BotonCasinoOk", &PopUpContextualGUI::BotonCasinoOk)
      .Field("BotonCancel", &PopUpContextualGUI::BotonCancel)
      .Field("botonVideo", &PopUpContextualGUI::botonVideo)
      .Field("PanelTienda", &PopUpContextualGUI::PanelTienda)
      .Field("PanelMenu", &PopUpContextualGUI::PanelMenu)
      .Field("PanelBlackjack", &PopUpContextualGUI::PanelBlackjack)
      .Field("PanelCartaAlta", &PopUpContextualGUI::PanelCartaAlta)
      .Field("PanelPostPartido", &PopUpContextualGUI::PanelPostPartido);
}
