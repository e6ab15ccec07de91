/*
 * Draws the ladder of cup categories from the player's current category and sells the next step
 * up. Waking finds the managers and pop-ups and wires the buttons; the start, and each later show
 * once the record has loaded, fill the panels. A purchase checks coins and category, takes the
 * price, marks the campaign as won on the calendar and passes control to the campaign-end pop-up
 * before the panels are redrawn. Whether a buy panel is open is not stored in a field: it is read
 * from the panel's scale, and the hit boxes of its lock and close button must be switched to
 * match.
 */
#include "menus/CopasGUI.h"

#include <string>

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "menus/InformacionGUI.h"
#include "menus/NotificationCenter.h"
#include "menus/PopUpContextualGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"

namespace {

constexpr const char* kCerrar = "Desbloquear/Sprite_Cerrar";

platform::GameObject* Hijo(platform::GameObject& panel, const char* path) {
  return panel.FindChild(path, true);
}

// A missing child is passed over in silence here, as in Tint and Taps; of these helpers only Bind
// reports one.
void SetOn(platform::GameObject& panel, const char* path, bool on) {
  if (platform::GameObject* child = Hijo(panel, path)) child->SetActive(on);
}

void Tint(platform::GameObject& panel, const char* path, const platform::Color& color) {
  if (auto* sprite = panel.ChildComponent<platform::UISprite>(path)) sprite->Tint(color);
}

void Taps(platform::GameObject* object, bool on) {
  if (auto* box = object ? object->GetComponent<platform::UIHitBox>() : nullptr) box->Enabled(on);
}

void Bind(platform::GameObject* object, const platform::Object& owner, platform::UIButton::Action action) {
  if (auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr) {
    button->AddAction(owner, std::move(action));
  } else {
    platform::LogWarning("CopasGUI: a panel has no button at " +
                         (object ? object->Name() : std::string("?")));
  }
}

}  // namespace

// Handles already set by the prefab are kept, and only empty ones are looked up by scene name. A
// missing manager or panel is logged but does not stop the wiring, so the later methods test their
// handles again.
void CopasGUI::OnWake() {
  StartOrder(brivantix::ManagerStartOrder::FirstPlayTime);
  if (!oManagers) oManagers = platform::GameObject::Find(brivantix::MenuScene::kManagers);
  if (!oAnchorPop) oAnchorPop = platform::GameObject::Find(brivantix::MenuScene::kPopupAnchor);
  if (oManagers) {
    oPlayerMNG = oManagers->GetComponent<PlayerMNG>();
    oCalendario = oManagers->GetComponent<Calendario>();
    oNotificationCenter = oManagers->GetComponent<NotificationCenter>();
  }
  if (oAnchorPop) {
    oInformacionGUI = oAnchorPop->GetComponentInChildren<InformacionGUI>(true);
    oPopUp = oAnchorPop->GetComponentInChildren<PopUpContextualGUI>(true);
  }
  if (!oPlayerMNG || !oCalendario) platform::LogWarning("CopasGUI: no player record or calendar to read");
  for (int i = 0; i < kCategorias; ++i) {
    if (!Panel(i)) platform::LogError("CopasGUI: the scene lacks the panel of category " + std::to_string(i));
  }
  BindButtons();
}

void CopasGUI::BindButtons() {
  // Entry i - 1 buys category i: the panel of category 1 gets OnDesbloquearClick1, which asks for
  // "Mundial19", sold to a player in category 0. Category 0 has nothing to buy, so the loop starts
  // at 1.
  void (CopasGUI::*const compras[])() = {&CopasGUI::OnDesbloquearClick1, &CopasGUI::OnDesbloquearClick2,
                                         &CopasGUI::OnDesbloquearClick3, &CopasGUI::OnDesbloquearClick4};
  for (int i = 1; i < kCategorias; ++i) {
    platform::GameObject* panel = Panel(i);
    if (!panel) continue;
    // The member pointer is copied into the action, because the table is gone once this function
    // returns and the button is pressed later.
    Bind(Hijo(*panel, (std::string("Desbloquear/") + kBotonComprar).c_str()), *this,
         [this, call = compras[i - 1]] { (this->*call)(); });
    Bind(Hijo(*panel, "Candado"), *this, [this, i] { AbrirCompra(i, true); });
    Bind(Hijo(*panel, kCerrar), *this, [this, i] { AbrirCompra(i, false); });
  }
}

void CopasGUI::OnStart() { LoadData(); }

// The ladder follows the category, which a match or a purchase may have changed since the last show;
// before the record has loaded, the start fills it.
void CopasGUI::OnEnabled() {
  // Runs even when the record has not loaded, so a buy panel left open at the last show does not
  // come back open.
  CerrarCompras();
  if (oPlayerMNG && oPlayerMNG->HasDataLoaded()) LoadData();
}

// The array order is the category order, so it must not be rearranged. A category outside 0 to 4
// gives null.
platform::GameObject* CopasGUI::Panel(int categoria) const {
  const platform::Handle<platform::GameObject>* panels[] = {&oMundial17, &oMundial19, &oMundial21,
                                                            &oMundial23, &oMundialAbs};
  if (categoria < 0 || categoria >= kCategorias) return nullptr;
  return panels[categoria]->Get();
}

// The grid is laid out before the scroll view goes back to its start, so the reset works on the
// final positions. A purchase calls FillPaneles alone and leaves the scroll where the player had
// it.
void CopasGUI::LoadData() {
  FillPaneles();
  if (!oTable) return;
  if (auto* grid = oTable->GetComponent<platform::UIGrid>()) grid->Reposition();
  if (auto* scroll = oTable->GetComponentInParent<platform::UIScrollView>(true)) scroll->ResetPosition();
}

void CopasGUI::FillPaneles() {
  if (!oPlayerMNG) return;
  const int actual = oPlayerMNG->getCategoria();
  for (int i = 0; i < kCategorias; ++i) {
    if (platform::GameObject* panel = Panel(i)) FillPanel(*panel, i, actual);
  }
}

// With a current category of 2, panels 0 and 1 look completed, 2 is full size and still to win,
// and 3 and 4 are locked with a black cup. Every panel but the current one is drawn at 0.86.
void CopasGUI::FillPanel(platform::GameObject& panel, int categoria, int actual) {
  if (auto* label =
          panel.ChildComponent<platform::UILabel>("BotonRecompensa/Recompensa/Label_RecompensaNumero")) {
    label->Text(platform::text::FormatInt(PlayerMNG::getCategoriaRecompensa(categoria)));
  }
  // Has to come before the locked tint below: it paints every uncompleted background with the
  // unlocked colour, which a locked panel then overwrites.
  SetGUICompletados(panel, actual <= categoria);
  if (auto* sprite = panel.ChildComponent<platform::UISprite>("Copa")) {
    sprite->SpriteName(std::string(GetSpriteCopa(categoria)));
    sprite->Tint(actual >= categoria ? platform::Color::White() : platform::Color::Black());
  }
  const float escala = categoria == actual ? kEscalaActual : kEscalaOtra;
  panel.GetTransform().LocalScale({escala, escala, 1.0f});
  if (categoria > actual) Tint(panel, "Sprite_Fondo", colorLocked);
  if (categoria > 0) SetOn(panel, "Candado", actual < categoria);
  if (auto* label = panel.ChildComponent<platform::UILabel>("Desbloquear/Precio/Label_Precio");
      label && categoria > 0) {
    // Category 4 reads entry 3 and shows 2500. This is the price charged, not the 3000 coins the
    // player must hold.
    label->Text(platform::text::FormatInt(kCompras[static_cast<std::size_t>(categoria - 1)].precio));
  }
}

void CopasGUI::SetGUICompletados(platform::GameObject& panel, bool noCompletado) {
  SetOn(panel, "BotonRecompensa/Recompensa", noCompletado);
  SetOn(panel, "BotonRecompensa/Conseguida", !noCompletado);
  if (noCompletado) {
    Tint(panel, "Sprite_Fondo", colorUnlocked);
  } else {
    Tint(panel, "BotonRecompensa/Sprite_BotonFondo", ColorFondoSuperada);
    Tint(panel, "Sprite_Fondo", colorCollected);
  }
}

// Coins are tested before the category, so a player short of both gets the coins pop-up and no
// toast. For "Mundial21" he needs 300 coins and category 1, pays 250 and keeps at least 50. An
// unknown key does nothing.
void CopasGUI::OnDesbloquear(std::string_view clave) {
  const Compra* compra = nullptr;
  for (const Compra& c : kCompras) {
    if (c.clave == clave) compra = &c;
  }
  if (!compra || !oPlayerMNG || !oCalendario) return;
  if (oPlayerMNG->getCoins() < compra->monedasNecesarias) {
    if (oPopUp) oPopUp->LaunchPopUp();
    return;
  }
  if (oPlayerMNG->getCategoria() != compra->categoriaRequerida) {
    // A toast code of 0, as "Mundial19" has, means the refusal is silent.
    if (compra->toast != 0 && oNotificationCenter) oNotificationCenter->NewNotification(compra->toast);
    return;
  }
  // The price and the win it buys reach the disk together.
  platform::DataFolder::Batch batch(platform::DataFolder::Current());
  oPlayerMNG->UpdateCoins(-compra->precio);
  // This flag and the calendar's two win flags are all raised before ShowInfoIfNeed, so they are
  // in place when the pop-up runs.
  if (oInformacionGUI) oInformacionGUI->bMundialCompra = true;
  const int comprada = compra->categoriaRequerida + 1;
  if (platform::GameObject* panel = Panel(comprada)) {
    // The buy panel is shut at once by its scale, without the animation, and Reposo then brings
    // the hit boxes into line with it.
    if (platform::GameObject* desbloquear = Hijo(*panel, "Desbloquear"))
      desbloquear->GetTransform().LocalScale({0.0f, 0.0f, 1.0f});
    Reposo(*panel);
  }
  if (platform::GameObject* panel = Panel(compra->categoriaRequerida)) SetGUICompletados(*panel, true);
  oCalendario->bWinGame = true;
  oCalendario->bGameWinTemp = true;
  // The campaign-end pop-up settles the win and starts the next campaign itself.
  if (oInformacionGUI) {
    oInformacionGUI->ShowInfoIfNeed();
  } else {
    platform::LogError("CopasGUI: no campaign-end pop-up to settle the purchase");
  }
  // The ladder stays on screen under the pop-up: it shows the new category at once.
  FillPaneles();
}

// Called with the tap that opens or closes the buy panel, before its animation: the shown panel is
// about to close, so the lock takes the next tap, and the other way round.
void CopasGUI::RutaToques(int categoria) {
  platform::GameObject* panel = Panel(categoria);
  if (!panel) return;
  platform::GameObject* desbloquear = Hijo(*panel, "Desbloquear");
  // Closed means a scale of exactly zero, which is what the closing code writes. A panel still
  // part way through its animation counts as open.
  const bool abierto = desbloquear && desbloquear->GetTransform().LocalScale().x != 0.0f;
  Taps(Hijo(*panel, "Candado"), abierto);
  Taps(Hijo(*panel, kCerrar), !abierto);
}

void CopasGUI::AbrirCompra(int categoria, bool abrir) {
  // Must run before the scale starts to move, since it works out the next tap from the state the
  // panel is leaving.
  RutaToques(categoria);
  platform::GameObject* panel = Panel(categoria);
  platform::GameObject* desbloquear = panel ? Hijo(*panel, "Desbloquear") : nullptr;
  if (!desbloquear) return;
  if (auto* tween = desbloquear->GetComponent<platform::TweenScale>()) {
    tween->Play(abrir);
  } else {
    // Without a tween the panel jumps straight to its end scale.
    const float escala = abrir ? 1.0f : 0.0f;
    desbloquear->GetTransform().LocalScale({escala, escala, 1.0f});
  }
}

// Puts each buyable category back to its closed state without animating. Category 0 has no buy
// panel and is skipped.
void CopasGUI::CerrarCompras() {
  for (int i = 1; i < kCategorias; ++i) {
    platform::GameObject* panel = Panel(i);
    platform::GameObject* desbloquear = panel ? Hijo(*panel, "Desbloquear") : nullptr;
    if (!desbloquear) continue;
    if (auto* tween = desbloquear->GetComponent<platform::TweenScale>()) {
      // Played forward, the tween opens the panel, so it is pointed forward before being reset to
      // its beginning, then switched off so that it does not go on to open.
      tween->PlayForward();
      tween->ResetToBeginning();
      tween->Enabled(false);
    }
    // Written outright as well, so a panel without a tween closes too and RutaToques finds the
    // exact zero it tests for.
    desbloquear->GetTransform().LocalScale({0.0f, 0.0f, 1.0f});
    Reposo(*panel);
  }
}

// The resting state that goes with a closed buy panel: the lock takes taps and the close button
// does not. Call it wherever the scale is set to zero directly.
void CopasGUI::Reposo(platform::GameObject& panel) {
  Taps(Hijo(panel, "Candado"), true);
  Taps(Hijo(panel, kCerrar), false);
}

// Exposes the colours and scene objects by name. The manager and pop-up components are left out
// because OnWake fills them from oManagers and oAnchorPop.
void CopasGUI::Describe(platform::ComponentType<CopasGUI>& type) {
  type.Field("ColorFondoSuperada", &CopasGUI::ColorFondoSuperada)
      .Field("colorLocked", &CopasGUI::colorLocked)
      .Field("colorUnlocked", &CopasGUI::colorUnlocked)
      .Field("colorCollected", &CopasGUI::colorCollected)
      .Field("oMundial17", &CopasGUI::oMundial17)
      .Field("oMundial19", &CopasGUI::oMundial19)
      .Field("oMundial21", &CopasGUI::oMundial21)
      .Field("oMundial23", &CopasGUI::oMundial23)
      .Field("oMundialAbs", &CopasGUI::oMundialAbs)
      .Field("oTable", &CopasGUI::oTable)
      .Field("oManagers", &CopasGUI::oManagers)
      .Field("oAnchorPop", &CopasGUI::oAnchorPop);
}
