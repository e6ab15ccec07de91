/*
 * Builds the achievements list, takes the collect taps and shows a banner for each new
 * achievement. LoadData empties the list and makes one row per achievement, and each row's button
 * is given the way back to OnRecolectClick, which has LogrosMNG pay and then refreshes the widgets
 * that show the reward. CheckNewLogros runs as a routine of its own and empties the record's queue
 * of new achievements one banner at a time. The record and the views are looked up when first
 * needed and may be missing, so each use tests them.
 */
#include "season/LogrosGUI.h"

#include <algorithm>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/MenuScene.h"
#include "foundation/PlayerRoles.h"
#include "foundation/SoundMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "season/LogroPrefab.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

// Scaling a colour can push a channel past 1: 0.9 * 1.2 = 1.08 is cut to 1.
platform::Color Clamped(const platform::Color& c) {
  using platform::math::Clamp01;
  return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}

// Rewinds each tween before playing it, so the animation starts from its first frame whatever
// state the prefab was saved in.
void PlayTweens(const platform::GameObject& object) {
  for (platform::Tween* tween : object.GetComponentsInChildren<platform::Tween>(true)) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

platform::GameObject* Anchor(const char* path) { return platform::GameObject::Find(std::string("/") + path); }

}  // namespace

// The object set in oManager wins over the scene's own. The result is kept once found; until then
// each call searches again, and callers must expect null.
LogrosMNG* LogrosGUI::Logros() {
  if (!logros_) {
    const std::string path = std::string("/") + brivantix::MenuScene::kManagers;
    const platform::GameObject* managers = oManager ? oManager.Get() : platform::GameObject::Find(path);
    if (managers) logros_ = managers->GetComponent<LogrosMNG>();
  }
  return logros_.Get();
}

// Looks up only the views still missing, so repeated calls cost little and a view that appears
// later is picked up then. The level panel hangs under a different anchor from the other three.
void LogrosGUI::ResolveViews() {
  if (platform::GameObject* anchor = Anchor(brivantix::MenuScene::kMainAnchor)) {
    if (!resultados_) resultados_ = anchor->GetComponentInChildren<LevelUpView>(true);
    if (!energia_) energia_ = anchor->GetComponentInChildren<EnergyWidgetView>(true);
    if (!monedas_) monedas_ = anchor->GetComponentInChildren<CoinsView>(true);
  }
  if (!nivel_) {
    platform::GameObject* top = oAnchorTop ? oAnchorTop.Get() : Anchor(brivantix::MenuScene::kPopupAnchor);
    if (top) nivel_ = top->GetComponentInChildren<LevelUpPanel>(true);
  }
}

// May return null when the screen has no Background child; LogroPrefab then pays without a coin
// effect.
platform::GameObject* LogrosGUI::FondoMonedas() {
  if (!Background) Background = GetGameObject().FindChild("Background", true);
  return Background.Get();
}

// Halves go to the even neighbour: 1 of 8 is 12.5 and shows 12%, 3 of 8 is 37.5 and shows 38%. A
// total of 0 shows 0% instead of dividing by it.
std::string LogrosGUI::Porcentaje(int achieved, int total) {
  const int percent = total > 0 ? platform::math::RoundHalfEvenToInt(static_cast<float>(achieved) /
                                                                     static_cast<float>(total) * 100.0f)
                                : 0;
  return platform::text::FormatInt(percent) + "%";
}

void LogrosGUI::LoadData() {
  LogrosMNG* logros = Logros();
  if (!logros || !oScrollView) {
    platform::LogWarning("LogrosGUI: no achievements record or list to show");
    return;
  }
  ClearScrollView();
  // SetPrefabValues counts the achieved rows as it makes them, so this must be 0 before the loops
  // and is ready for the percentage only after them.
  iLogrosCompleted = 0;
  // Two passes over the same records put the completed achievements on top and keep the definition
  // order within each group.
  for (const auto& [id, logro] : logros->dLogros) {
    if (logros->dLogrosCompletados.Contains(id)) SetPrefabValues(logro);
  }
  for (const auto& [id, logro] : logros->dLogros) {
    if (!logros->dLogrosCompletados.Contains(id)) SetPrefabValues(logro);
  }
  UpdateTable();
  // The percentage label belongs to the object two levels above the scroll view; if a link of that
  // chain is missing, only the label is skipped.
  const auto* view = oScrollView->GetComponentInParent<platform::UIScrollView>(true);
  const platform::GameObject* parent = view ? view->GetGameObject().Parent() : nullptr;
  const platform::GameObject* grandparent = parent ? parent->Parent() : nullptr;
  if (auto* label = grandparent ? grandparent->ChildComponent<platform::UILabel>("Label_Logro") : nullptr) {
    label->Text(Porcentaje(iLogrosCompleted, static_cast<int>(logros->dLogros.size())));
  }
  // Rewards saved in an earlier session wait with no stage added since.
  VerLogrosExclamacion();
}

void LogrosGUI::ClearScrollView() {
  if (!oScrollView) return;
  for (platform::GameObject* child : oScrollView->Children()) platform::Destroy(*child);
}

// The grid places the rows first, so that the scroll position is reset against the finished
// layout.
void LogrosGUI::UpdateTable() {
  if (!oScrollView) return;
  if (auto* grid = oScrollView->GetComponent<platform::UIGrid>()) grid->Reposition();
  if (auto* view = oScrollView->GetComponentInParent<platform::UIScrollView>(true)) view->ResetPosition();
}

// FillLogro must come before SetRecolectar: both tint Sprite_Fondo, and the collected colour has
// to be the last one set.
void LogrosGUI::SetPrefabValues(const Logro& logro) {
  const LogrosMNG* logros = Logros();
  platform::GameObject* row =
      logros && oScrollView ? platform::Resources::Current().Instantiate(oPrefabLogros, oScrollView.Get())
                            : nullptr;
  if (!row) {
    platform::LogError("LogrosGUI: no row made for " + logro.descripcion);
    return;
  }
  row->Name(NombreBanner(logro.id));
  FillLogro(*row, logro);
  if (auto* barra = row->ChildComponent<platform::UISprite>("BarraEtapas/Relleno")) {
    // An achieved row shows a full bar whatever its stage count holds. An open one at 3 of 10
    // fills 0.3, and a maximum of 0 leaves the bar empty.
    const int shown = logro.conseguido ? logro.maxEtapas : logro.curEtapas;
    barra->FillAmount(logro.maxEtapas > 0 ? static_cast<float>(shown) / static_cast<float>(logro.maxEtapas)
                                          : 0.0f);
  }
  SetRecolectar(*row, logro);
  SetRecompensa(*row, logro, *logros);
  // Reached only when the row was made, so a failed row is missing from the percentage's upper
  // part but still counts in its total.
  if (logro.conseguido) ++iLogrosCompleted;
}

// Sets one of three states: hidden while the achievement is open, tappable once achieved, and
// locked with the completed text once collected.
void LogrosGUI::SetRecolectar(platform::GameObject& row, const Logro& logro) {
  if (platform::GameObject* boton = row.FindChild("btn_Recolet", true)) {
    boton->SetActive(logro.conseguido);
    if (auto* prefab = boton->GetComponent<LogroPrefab>()) {
      // LogroPrefab::OnClick depends on these: the id says what to pay, and the anchor leads back
      // to this screen.
      prefab->iLogro = logro.id;
      prefab->AnchorGUI = &GetGameObject();
      prefab->PrefabMonedas = PrefabMonedas;
    }
    if (auto* button = boton->GetComponent<platform::UIButton>()) {
      if (logro.recolectado) {
        button->StateColor(platform::UIButton::State::Disabled, colorAzul);
        button->Enabled(false);
      }
      button->Interactable(!logro.recolectado);
    }
  }
  if (auto* label = row.ChildComponent<platform::UILabel>("btn_Recolet/Label_Recolectar")) {
    label->Key(logro.recolectado ? kCompletado : kRecolectar);
  }
  if (logro.recolectado) {
    if (auto* fondo = row.ChildComponent<platform::UISprite>("Sprite_Fondo")) fondo->Tint(colorCompletado);
  }
}

// From level 2 the reward is coins, below that energy. OnRecolectClick uses the same limit to
// decide whether coins fly, so the two must change together. Label_coins carries the amount in
// both cases; only the icon beside it differs.
void LogrosGUI::SetRecompensa(platform::GameObject& row, const Logro& logro, const LogrosMNG& logros) const {
  platform::GameObject* caja = row.FindChild("Sprite_FondoRecompensa", true);
  if (!caja) return;
  caja->SetActive(!logro.recolectado);
  const bool monedas = logro.level >= 2;
  if (platform::GameObject* icono = caja->FindChild("Moneda", true)) icono->SetActive(monedas);
  if (platform::GameObject* icono = caja->FindChild("Energia", true)) icono->SetActive(!monedas);
  if (auto* label = caja->ChildComponent<platform::UILabel>("Label_coins")) {
    const int amount = monedas ? logros.GetRecompensaCoins(logro.id) : logros.GetRecompensaEnergia(logro.id);
    label->Text(platform::text::FormatInt(amount));
  }
  if (auto* label = caja->ChildComponent<platform::UILabel>("Label_xperiencia")) {
    label->Text(platform::text::FormatInt(logros.GetRecompensaExp(logro.id)));
  }
  if (auto* sprite = caja->GetComponent<platform::UISprite>())
    sprite->Tint(logro.conseguido ? colorAzulOscuro : colorGrisOscuro);
}

// Returns true only when the reward was paid. An unknown id or a refusal by the record returns
// false before anything on the screen changes, and LogroPrefab then drops its coin effect.
bool LogrosGUI::OnRecolectClick(int p_iLogro) {
  LogrosMNG* logros = Logros();
  const Logro* logro = logros ? logros->dLogros.Find(p_iLogro) : nullptr;
  if (!logro || !logros->RecolectarRecompensa(p_iLogro)) return false;
  Atractor = logro->level > 1;  // paid in coins
  // The widgets are refreshed after the payment so that they show the new figures. A missing one
  // is passed over, as the reward is already in the record.
  ResolveViews();
  if (LevelUpView* resultados = resultados_.Get(); resultados && resultados->TakeLevelUp()) {
    if (LevelUpPanel* nivel = nivel_.Get()) nivel->SubirNivel();
  }
  if (EnergyWidgetView* energia = energia_.Get()) energia->AnimateEnergiaWidget();
  if (CoinsView* monedas = monedas_.Get()) monedas->LoadData();
  VerLogrosExclamacion();
  return true;
}

// Both marks follow the same answer, and without a record both are switched off.
void LogrosGUI::VerLogrosExclamacion() {
  const LogrosMNG* logros = Logros();
  const bool pendientes = logros && logros->CheckLogrosPendientes();
  if (ExclamacionLogros) ExclamacionLogros->SetActive(pendientes);
  if (ExclamacionLogrosMenu) ExclamacionLogrosMenu->SetActive(pendientes);
}

// Shared by the list rows and the new-achievement banners, so a change here shows in both. Parts
// the prefab lacks are skipped.
void LogrosGUI::FillLogro(platform::GameObject& row, const Logro& logro) const {
  if (auto* title = row.ChildComponent<platform::UILabel>("Label_Logro")) title->Key(logro.descripcion);
  if (auto* stages = row.ChildComponent<platform::UILabel>("Label_Etapa")) {
    const int shown = logro.conseguido ? logro.maxEtapas : logro.curEtapas;
    stages->Text(platform::text::FormatInt(shown) + "/" + platform::text::FormatInt(logro.maxEtapas));
  }
  const platform::Color fondo = logro.conseguido ? colorAzul : colorGris;
  if (auto* sprite = row.ChildComponent<platform::UISprite>("Sprite_Fondo")) sprite->Tint(fondo);
  if (auto* sprite = row.ChildComponent<platform::UISprite>("Sprite_MedallaFondo")) {
    // The medal's backing is set off from the row: darker when achieved, lighter when open. A
    // channel of 0.6 becomes 0.5 in the first case and 0.72 in the second.
    sprite->Tint(Clamped(logro.conseguido ? fondo * (1.0f / 1.2f) : fondo * 1.2f));
  }
  if (auto* sprite = row.ChildComponent<platform::UISprite>("Sprite_Medalla")) {
    sprite->SpriteName(logro.conseguido ? kMedallaConseguida : kMedallaPendiente);
  }
}

// Shows the queued achievements one after another, each for kSegundosBanner. bAnimTerminated works
// as a lock between runs: a second run waits until the first has finished, since both use
// lNuevosLogrosTemp. After each wait the screen may be gone, so self is tested before a member is
// touched again.
platform::Routine LogrosGUI::CheckNewLogros() {
  // The record owns this routine; the screen may go first when the scene unloads.
  const platform::Handle<LogrosGUI> self(this);
  LogrosMNG* logros = Logros();
  if (!logros || logros->lNuevosLogros.empty()) co_return;
  while (!bAnimTerminated) {
    co_await platform::WaitForSeconds{kSegundosBanner};
    if (!self) co_return;
  }
  bAnimTerminated = false;
  lNuevosLogrosTemp.clear();
  // Works on a copy without repeats: a queue of 7, 9, 7 shows 7 and then 9. Ids queued after this
  // point are left for a later run.
  for (const int id : logros->lNuevosLogros) {
    if (std::find(lNuevosLogrosTemp.begin(), lNuevosLogrosTemp.end(), id) == lNuevosLogrosTemp.end()) {
      lNuevosLogrosTemp.push_back(id);
    }
  }
  for (std::size_t i = 0; i < lNuevosLogrosTemp.size(); ++i) {
    const int id = lNuevosLogrosTemp[i];
    // Removed before the checks below, so an id that cannot be shown is dropped and does not come
    // back on the next run. All its repeats go with it.
    std::erase(logros->lNuevosLogros, id);
    const Logro* logro = logros->dLogros.Find(id);
    platform::GameObject* parent = PanelNuevosLogros.Get();
    // A banner of the same name already on the panel means this achievement is on show, so no
    // second one is made.
    if (!logro || !parent || parent->FindChild(NombreBanner(id), true)) continue;
    platform::GameObject* created = platform::Resources::Current().Instantiate(oPrefabLogrosNew, parent);
    if (!created) continue;
    // The banner can be destroyed by others during the wait; the handle shows that where the raw
    // pointer would not.
    const platform::Handle<platform::GameObject> banner(created);
    created->Name(NombreBanner(id));
    created->GetTransform().LocalPosition(kPosicionBanner);
    FillLogro(*created, *logro);
    PlayTweens(*created);
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundLogro();
    Debugger::Log(DebugTags::ARCHIVEMENT, "LOGRO DESBLOQUEADO: " + logro->descripcion);
    co_await platform::WaitForSeconds{kSegundosBanner};
    // The banner goes before self is tested, so it does not stay on the panel when this screen is
    // the one that has gone.
    if (banner) platform::Destroy(*banner);
    if (!self) co_return;
  }
  lNuevosLogrosTemp.clear();
  // Releases the lock for a waiting run. No path inside the loop skips this except the one where
  // the screen itself is gone.
  bAnimTerminated = true;
}

// Asset qualifies the field named just before it, so a new field must not be put between the two.
void LogrosGUI::Describe(platform::ComponentType<LogrosGUI>& type) {
  type.Field("colorAzul", &LogrosGUI::colorAzul)
      .Field("colorGris", &LogrosGUI::colorGris)
      .Field("colorGrisOscuro", &LogrosGUI::colorGrisOscuro)
      .Field("colorAzulOscuro", &LogrosGUI::colorAzulOscuro)
      .Field("colorCompletado", &LogrosGUI::colorCompletado)
      .Field("colorVerde", &LogrosGUI::colorVerde)
      .Field("oManager", &LogrosGUI::oManager)
      .Field("oScrollView", &LogrosGUI::oScrollView)
      .Field("oPrefabLogros", &LogrosGUI::oPrefabLogros)
      .Asset(platform::AssetKind::Prefab)
      .Field("PrefabMonedas", &LogrosGUI::PrefabMonedas)
      .Asset(platform::AssetKind::Prefab)
      .Field("MonedaTopMenu", &LogrosGUI::MonedaTopMenu)
      .Field("oAnchorTop", &LogrosGUI::oAnchorTop)
      .Field("Background", &LogrosGUI::Background)
      .Field("ExclamacionLogros", &LogrosGUI::ExclamacionLogros)
      .Field("ExclamacionLogrosMenu", &LogrosGUI::ExclamacionLogrosMenu)
      .Field("oPrefabLogrosNew", &LogrosGUI::oPrefabLogrosNew)
      .Asset(platform::AssetKind::Prefab)
      .Field("PanelNuevosLogros", &LogrosGUI::PanelNuevosLogros);
}
