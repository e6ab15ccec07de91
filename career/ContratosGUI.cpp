/*
 * Fills the contracts screen: salary, goal and assist bonuses, sponsorship total, the agent's
 * share of each, and a grid of sponsor cards. Each showing drops the loaded state, looks the
 * managers up again and starts a delayed load, in which LoadData sets the labels first and then
 * builds the cards. The layout follows in a routine of its own over two frame ends. dataLoaded
 * records that a load got through, so a return from pause can retry one that did not. The manager
 * handles can empty at any time and are tested before a load uses them.
 */
#include "career/ContratosGUI.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "career/AgentePersonalMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"

namespace {

using platform::text::FormatInt;

constexpr const char* kSinScrollview = "ContratosGUI: oScrollview objesi atanmamış!";

struct LogoPatrocinador {
  std::string_view categoria;
  const char* sprite;
};
// Pairs a sponsor category with the sprite that stands for it. The comparison is exact, so the
// spelling, spaces and full stops must match the sponsor table's text: "Ropa Deport." is found,
// "Ropa Deportiva" is not.
constexpr std::array<LogoPatrocinador, 8> kLogos = {{{"Comida", "Restaurante"},
                                                     {"Bebidas NRG", "BebidaPatro"},
                                                     {"Electronica", "Electronica"},
                                                     {"Joyas", "Joyeria"},
                                                     {"Ropa Deport.", "RopaDeportiva"},
                                                     {"Relojes", "Reloj"},
                                                     {"Botas", "Botas"},
                                                     {"Ropa Casual", "RopaCasual"}}};

// Any agent other than the three listed, an empty name included, gets "Agente_Contrato".
const char* KeyAgente(std::string_view agente) {
  if (agente == "amt_coach") return "Agente_Amateur";
  if (agente == "pro_coach") return "Agente_Pro";
  if (agente == "exp_coach") return "Agente_Galactico";
  return "Agente_Contrato";
}

// A label that is not set is skipped, so one missing label does not stop the others from being
// filled.
void SetText(const platform::Handle<platform::UILabel>& label, const std::string& text) {
  if (label) label->Text(text);
}

// The agent's share of an amount.
std::string Extra(int share) {
  std::string text = "+";
  text += FormatInt(share);
  return text;
}

// Despite its name, oScrollview is the grid object that holds the cards and the UIGrid; the scroll
// view itself sits on that object's parent.
platform::UIScrollView* ScrollViewOf(const platform::GameObject& grid) {
  const platform::GameObject* parent = grid.Parent();
  return parent ? parent->GetComponent<platform::UIScrollView>() : nullptr;
}

}  // namespace

void ContratosGUI::OnWake() { InitializeComponents(); }

// Every showing fills the screen afresh: salary, agent and sponsors change between visits.
void ContratosGUI::OnEnabled() { ReloadData(); }

void ContratosGUI::OnStart() {
  // This can follow OnEnabled's own request; StartDelayedLoad then replaces the one still waiting.
  if (!dataLoaded) StartDelayedLoad();
}

void ContratosGUI::OnPause(bool paused) {
  // Retries on return from pause only when the last load did not get through, for instance because
  // the sponsor table was empty.
  if (!paused && !dataLoaded) ReloadData();
}

bool ContratosGUI::InitializeComponents() {
  // An object set in the scene wins; the search by path runs only when the handle is empty.
  if (!oManagers) {
    oManagers = platform::GameObject::Find(std::string("/") + brivantix::MenuScene::kManagers);
  }
  if (!oManagers) {
    platform::LogError("oManagers objesi atanmamış!");
    return false;
  }
  oPlayerMNG = oManagers->GetComponent<PlayerMNG>();
  oAgente = oManagers->GetComponent<AgentePersonalMNG>();
  oPatrocinadores = oManagers->GetComponent<PatrocinadoresMNG>();
  // The screen needs all three managers, so a single missing one makes the whole lookup fail.
  componentsInitialized = ManagersAlive();
  if (componentsInitialized) {
    platform::LogInfo("ContratosGUI: Tüm yönetici bileşenleri başarıyla başlatıldı.");
  } else {
    platform::LogError("ContratosGUI: Bir veya daha fazla yönetici bileşeni bulunamadı!");
  }
  return componentsInitialized;
}

// Dereferences the handle unchecked: callers must test oPatrocinadores first. The result is the
// manager's live table, not a copy.
const ContratosGUI::TablaPatrocinadores& ContratosGUI::Patrocinadores() {
  return oPatrocinadores->getdPatrocinadores();
}

bool ContratosGUI::ManagersAlive() const { return oPlayerMNG && oAgente && oPatrocinadores; }

void ContratosGUI::StartDelayedLoad() {
  // Stopping the waiting load keeps two requests close together from filling the grid twice.
  if (load_.IsRunning()) StopRoutine(load_);
  load_ = StartRoutine(DelayedLoadData());
}

platform::Routine ContratosGUI::DelayedLoadData() {
  co_await platform::WaitForSeconds{kLoadDelay};
  LoadData();
}

void ContratosGUI::ReloadData() {
  // Both flags are dropped before the lookup. If it fails now, LoadData sees componentsInitialized
  // still false and tries once more after the delay.
  dataLoaded = false;
  componentsInitialized = false;
  InitializeComponents();
  StartDelayedLoad();
}

void ContratosGUI::LoadData() {
  if (!componentsInitialized) {
    platform::LogWarning("ContratosGUI: Gerekli yöneticiler yüklenmemiş, yeniden yükleniyor.");
    if (!InitializeComponents()) {
      platform::LogError("ContratosGUI: Yöneticiler yüklenemedi, veriler gösterilemiyor.");
      return;
    }
  }
  // The handles are weak: a manager may have gone with its scene since they were taken.
  if (!ManagersAlive()) {
    componentsInitialized = false;
    platform::LogError("ContratosGUI: Veri yükleme sırasında hata oluştu: a manager is gone");
    return;
  }
  if (Patrocinadores().empty()) {
    platform::LogWarning("ContratosGUI: Patron verileri boş, veriler yüklenemeyebilir.");
  }
  // The labels do not need the sponsor table, so they are filled even when it is empty. Only the
  // grid is given up then, and dataLoaded stays false so that OnPause can retry.
  UpdateUILabels();
  if (Patrocinadores().empty()) {
    platform::LogError("ContratosGUI: Patron verileri yüklenemedi, grid gösterilemiyor.");
    return;
  }
  SetGrid();
  StartRoutine(UpdateTableWithDelay());
  // Set without waiting for the layout routine, which ends two frame ends later.
  dataLoaded = true;
}

// Dereferences the manager handles without a test, so it must run only after ManagersAlive has
// passed, as in LoadData.
void ContratosGUI::UpdateUILabels() {
  PlayerMNG& player = *oPlayerMNG;
  AgentePersonalMNG& agente = *oAgente;
  const int sueldo = player.getSueldo();
  const int bonoGol = player.getBonoGol();
  const int bonoAsist = player.getBonoAsist();
  const int patrocinio = oPatrocinadores->getTotalBonus();
  SetText(labelSueldo, FormatInt(sueldo));
  SetText(labelBonoGol, FormatInt(bonoGol));
  SetText(labelBonoAsist, FormatInt(bonoAsist));
  SetText(labelPatrocinadores, FormatInt(patrocinio));
  if (labelAgente) labelAgente->Key(KeyAgente(agente.CurrentAgente));
  const int rest = agente.getCurrentAgenteRest();
  if (labelAgenteRest) {
    labelAgenteRest->Text(FormatInt(rest));
    const platform::GameObject* parent = labelAgenteRest->GetGameObject().Parent();
    // The marker is a child of the label's parent, not of the label. It turns red at 0 matchdays
    // or fewer and green from 1 up.
    if (auto* sprite = parent ? parent->ChildComponent<platform::UISprite>(kMarcadorJornadas) : nullptr) {
      sprite->Tint(rest <= 0 ? colorRojo : colorVerde);
    }
  }
  // The share is asked for each amount separately; a share of 50 is shown as "+50".
  SetText(labelSueldoAgente, Extra(player.getBonusAgente(sueldo)));
  SetText(labelBonoGolAgente, Extra(player.getBonusAgente(bonoGol)));
  SetText(labelBonoAsistAgente, Extra(player.getBonusAgente(bonoAsist)));
  SetText(labelPatrocinadoresAgente, Extra(player.getBonusAgente(patrocinio)));
}

void ContratosGUI::SetGrid() {
  if (!oScrollview) {
    platform::LogError(kSinScrollview);
    return;
  }
  if (PatrocinadoresPrefab.empty()) {
    platform::LogError("ContratosGUI: PatrocinadoresPrefab objesi atanmamış!");
    return;
  }
  // Clearing comes after the checks for the grid and the prefab, so when either is missing the
  // cards already shown stay.
  ClearGrid();
  if (!oPatrocinadores) {
    platform::LogError("ContratosGUI: Patron verileri null!");
    return;
  }
  // A copy: building a card runs its components, which must not shift the table under the loop.
  std::vector<std::pair<int, std::array<std::string, 2>>> sponsors;
  for (const auto& [id, entry] : Patrocinadores()) sponsors.emplace_back(id, entry);
  for (const auto& [id, entry] : sponsors) {
    // Tested again for every card, because components run while building the previous one may have
    // removed the grid.
    if (!oScrollview) return;
    platform::GameObject* card =
        platform::Resources::Current().Instantiate(PatrocinadoresPrefab, oScrollview.Get());
    // A card that cannot be built is logged and skipped, and the remaining sponsors still get
    // theirs.
    if (!card) {
      platform::LogError("ContratosGUI: Sponsor kartı oluşturulamadı: " + FormatInt(id));
      continue;
    }
    card->Name(FormatInt(id));
    FillCard(*card, id, entry[0], entry[1]);
  }
}

// Fills each part on its own: a missing child is logged, a child without the expected component is
// passed over silently, and the other parts are still filled.
void ContratosGUI::FillCard(platform::GameObject& card, int id, const std::string& categoria,
                            const std::string& bonus) {
  auto child = [&](const char* name) -> platform::GameObject* {
    platform::GameObject* found = card.FindChild(name, true);
    if (!found) {
      platform::LogError("ContratosGUI: Sponsor öğesi oluşturulurken hata: card " + FormatInt(id) +
                         " has no " + name);
    }
    return found;
  };
  if (platform::GameObject* moneda = child("Label_Moneda")) {
    if (auto* label = moneda->GetComponent<platform::UILabel>()) label->Text(bonus);
  }
  if (platform::GameObject* logo = child("Sprite_Logo")) {
    if (auto* sprite = logo->GetComponent<platform::UISprite>())
      sprite->SpriteName(GetSpriteNameForPatrocinador(categoria));
  }
  if (platform::GameObject* nombre = child("Label_NombrePatro")) {
    if (auto* label = nombre->GetComponent<platform::UILabel>())
      label->Text(oPatrocinadores->GetNamePatrocinador(id));
  }
  if (platform::GameObject* fondo = child("Sprite_Fondo")) {
    // The bonus is text, so only exactly "0" counts as none: "0" tints the background with
    // colorGris, "250" with colorAzul.
    if (auto* sprite = fondo->GetComponent<platform::UISprite>())
      sprite->Tint(bonus != "0" ? colorAzul : colorGris);
  }
}

void ContratosGUI::ClearGrid() {
  if (!oScrollview) return;
  for (platform::GameObject* card : oScrollview->Children()) platform::Destroy(*card);
}

// The order matters: at the first frame end UpdateTable places the cards and resets the view, and
// at the second RefreshScrollView applies the scroll value to the content as placed. Each step
// tests oScrollview again, as the grid may go in between.
platform::Routine ContratosGUI::UpdateTableWithDelay() {
  co_await platform::EndOfFrame{};
  UpdateTable();
  co_await platform::EndOfFrame{};
  RefreshScrollView();
}

void ContratosGUI::UpdateTable() {
  if (!oScrollview) {
    platform::LogError(kSinScrollview);
    return;
  }
  auto* grid = oScrollview->GetComponent<platform::UIGrid>();
  if (!grid) {
    platform::LogError("ContratosGUI: oScrollview üzerinde UIGrid bileşeni bulunamadı!");
    return;
  }
  grid->Reposition();
  grid->Enabled(true);
  if (platform::UIScrollView* view = ScrollViewOf(*oScrollview)) view->ResetPosition();
}

// Returns without a log when something is missing; UpdateTable has already reported a missing grid
// object one step earlier.
void ContratosGUI::RefreshScrollView() {
  if (!oScrollview) return;
  platform::UIScrollView* view = ScrollViewOf(*oScrollview);
  if (!view) return;
  // Setting the value again keeps the content within the view after the cards changed.
  view->VerticalValue(view->VerticalValue());
  if (auto* grid = oScrollview->GetComponent<platform::UIGrid>()) grid->Reposition();
}

// A category that is not in kLogos gives an empty name, which FillCard passes on to the sprite as
// it is.
std::string ContratosGUI::GetSpriteNameForPatrocinador(std::string_view categoria) {
  for (const LogoPatrocinador& logo : kLogos) {
    if (logo.categoria == categoria) return logo.sprite;
  }
  return {};
}

// Ties each field to the name under which scene and prefab data can set it, so a renamed string
// loses the value stored under the old one. The Asset call describes the field just before it and
// must stay directly after PatrocinadoresPrefab.
void ContratosGUI::Describe(platform::ComponentType<ContratosGUI>& type) {
  type.Field("colorAzul", &ContratosGUI::colorAzul)
      .Field("colorGris", &ContratosGUI::colorGris)
      .Field("colorVerde", &ContratosGUI::colorVerde)
      .Field("colorRojo", &ContratosGUI::colorRojo)
      .Field("labelSueldo", &ContratosGUI::labelSueldo)
      .Field("labelBonoGol", &ContratosGUI::labelBonoGol)
      .Field("labelBonoAsist", &ContratosGUI::labelBonoAsist)
      .Field("labelPatrocinadores", &ContratosGUI::labelPatrocinadores)
      .Field("labelAgente", &ContratosGUI::labelAgente)
      .Field("labelAgenteRest", &ContratosGUI::labelAgenteRest)
      .Field("labelSueldoAgente", &ContratosGUI::labelSueldoAgente)
      .Field("labelBonoGolAgente", &ContratosGUI::labelBonoGolAgente)
      .Field("labelBonoAsistAgente", &ContratosGUI::labelBonoAsistAgente)
      .Field("labelPatrocinadoresAgente", &ContratosGUI::labelPatrocinadoresAgente)
      .Field("PatrocinadoresPrefab", &ContratosGUI::PatrocinadoresPrefab)
      .Asset(platform::AssetKind::Prefab)
      .Field("oScrollview", &ContratosGUI::oScrollview)
      .Field("oManagers", &ContratosGUI::oManagers);
}
