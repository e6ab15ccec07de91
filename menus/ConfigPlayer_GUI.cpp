// The screen's start, the language, the name, the confirmation and the hand-off to the first
// training. The team picker and the kit preview are in ConfigPlayer_GUIEquipo.cpp.
#include "menus/ConfigPlayer_GUI.h"

#include "career/HabilidadesMNG.h"
#include "career/SuperManager.h"
#include "foundation/CamisetaPlana.h"
#include "foundation/Data.h"
#include "foundation/FoundationScenes.h"
#include "foundation/IdiomaInicial.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MapaMundi.h"
#include "foundation/NameGen_LS.h"
#include "foundation/NombreJugador.h"
#include "foundation/PlayerMNG.h"
#include "foundation/PlayerRoles.h"
#include "foundation/SoundMNG.h"
#include "menus/MenuGUI.h"
#include "menus/TopMenuGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "season/Calendario.h"

namespace {

// An empty handle gives null like a missing component does, so the pointers cached from it are
// tested before each use.
template <class T>
T* OnManagers(const platform::Handle<platform::GameObject>& managers) {
  return managers ? managers->GetComponent<T>() : nullptr;
}

void Show(const platform::Handle<platform::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

// The hint hand a widget carries as its child "Sprite_Mano".
void ShowHand(platform::GameObject* owner, bool shown) {
  // A null owner is accepted, so callers can pass the result of an empty handle directly.
  if (platform::GameObject* hand = owner ? owner->FindChild("Sprite_Mano", true) : nullptr)
    hand->SetActive(shown);
}

// A panel's child of that name at any depth.
platform::GameObject* Descendiente(const platform::Handle<platform::GameObject>& panel,
                                   std::string_view name) {
  if (!panel) return nullptr;
  // Depth-first search with an explicit stack; the panel itself is not tested. The last child is
  // popped first, so with children A and B, B and everything below it are searched before A, which
  // decides the match when a name occurs twice.
  std::vector<platform::GameObject*> pending = panel->Children();
  while (!pending.empty()) {
    platform::GameObject* object = pending.back();
    pending.pop_back();
    if (object->Name() == name) return object;
    for (platform::GameObject* child : object->Children()) pending.push_back(child);
  }
  return nullptr;
}

// Only the first object found by that name is asked for the component: if it lacks one the result
// is null, even when a namesake elsewhere has it.
template <class T>
T* EnDescendiente(const platform::Handle<platform::GameObject>& panel, std::string_view name) {
  platform::GameObject* object = Descendiente(panel, name);
  return object ? object->GetComponent<T>() : nullptr;
}

std::string T(std::string_view key) { return platform::Localization::Current().Get(key); }

}  // namespace

// Caches the collaborators, loads the kit resources, then connects the input and the buttons.
// Missing managers are logged but do not stop the wake-up, which is why later methods test each
// pointer.
void ConfigPlayer_GUI::OnWake() {
  StartOrder(brivantix::ManagerStartOrder::ConfigPlayer_GUI);
  data_ = OnManagers<Data>(Managers);
  calendario_ = OnManagers<Calendario>(Managers);
  superManager_ = OnManagers<SuperManager>(Managers);
  player_ = OnManagers<PlayerMNG>(Managers);
  habilidades_ = OnManagers<HabilidadesMNG>(Managers);
  if (!data_ || !player_ || !superManager_) platform::LogError("ConfigPlayer_GUI: the managers are missing");
  sound_ = SoundManager ? SoundManager->GetComponent<SoundMNG>() : nullptr;
  topMenu_ = GetGameObject().GetComponentInChildren<TopMenuGUI>(true);
  menuGUI_ = GetGameObject().GetComponent<MenuGUI>();

  auto& resources = platform::Resources::Current();
  MatAmigo = resources.GetMaterial("MatAmigo");
  mDorsal = resources.GetMaterial("mDorsal");
  ListEquipaciones = CamisetaPlana::TexturasEquipacion();
  // Shirt numbers start at 1 and the array at 0, so number 10 is stored in slot 9.
  for (int number = 1; number <= kDorsales; ++number) {
    TDorsal[static_cast<std::size_t>(number - 1)] = CamisetaPlana::TexturaDorsal(number);
  }
  if (InputName) {
    // The save files separate fields with commas, and the shirt has room for a short name.
    InputName->CustomFilter([](char32_t c) { return c != U','; });
    InputName->MaxCharacters(static_cast<int>(nombre_jugador::kMaxCaracteres));
    // Each edit goes through OnInputName, which keeps PlayerName, the prompt, the OK button and
    // the shirt in step with the field.
    InputName->Changed.Subscribe(*this, [this](const std::string&) { OnInputName(); });
  }
  BindControls();
}

// Pairs each button member with its handler through pointers to members, so a new control needs
// just one more row. A button that is not set is skipped and the rest are still bound.
void ConfigPlayer_GUI::BindControls() {
  const std::pair<platform::Handle<platform::UIButton> ConfigPlayer_GUI::*, void (ConfigPlayer_GUI::*)()>
      bindings[] = {
          {&ConfigPlayer_GUI::OKButton, &ConfigPlayer_GUI::OnOKClick},
          {&ConfigPlayer_GUI::BotonReiniciar, &ConfigPlayer_GUI::ReiniciarToIdioma},
          {&ConfigPlayer_GUI::FlechaIzquierda, &ConfigPlayer_GUI::OnLeftContinenteClick},
          {&ConfigPlayer_GUI::FlechaDerecha, &ConfigPlayer_GUI::OnRightContinenteClick},
          {&ConfigPlayer_GUI::DorsalMas, &ConfigPlayer_GUI::CambioDorsalMas},
          {&ConfigPlayer_GUI::DorsalMenos, &ConfigPlayer_GUI::CambioDorsalMenos},
      };
  // The handler is copied into the lambda by an init capture: the table is local and gone by the
  // time a button is pressed.
  for (const auto& [button, call] : bindings) {
    if (platform::UIButton* widget = (this->*button).Get())
      widget->AddAction(*this, [this, call = call] { (this->*call)(); });
  }
  // Both panels share one handler; OnOKTutorial tells the two steps apart by Entrenamientos, not
  // by the button pressed.
  for (const auto* panel : {&PanelConvocado, &PanelEntrenamiento}) {
    if (auto* button = EnDescendiente<platform::UIButton>(*panel, "button_OK")) {
      button->AddAction(*this, [this] { OnOKTutorial(); });
    }
  }
  const std::pair<const char*, void (ConfigPlayer_GUI::*)()> languages[] = {
      {"Turkish", &ConfigPlayer_GUI::ChangeTurkish}, {"Spanish", &ConfigPlayer_GUI::ChangeSpanish},
      {"English", &ConfigPlayer_GUI::ChangeEnglish}, {"French", &ConfigPlayer_GUI::ChangeFrench},
      {"German", &ConfigPlayer_GUI::ChangeAleman},   {"Portuguese", &ConfigPlayer_GUI::ChangeBrasil},
      {"Italian", &ConfigPlayer_GUI::ChangeItalian},
  };
  // The buttons are found by object name, the same names MarcarIdioma compares with the stored
  // language. A missing one costs a warning and the loop goes on.
  for (const auto& [language, call] : languages) {
    platform::GameObject* object = PanelIdiomas ? PanelIdiomas->FindChild(language, true) : nullptr;
    if (auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr) {
      button->AddAction(*this, [this, call = call] { (this->*call)(); });
    } else {
      platform::LogWarning(std::string("ConfigPlayer_GUI: no button for ") + language);
    }
  }
}

// The language is set before any text is looked up, because the name field's default text is
// translated here. With no stored language, English is used.
void ConfigPlayer_GUI::OnStart() {
  auto& prefs = platform::Preferences::Current();
  auto& localization = platform::Localization::Current();
  idioma_inicial::Inicializar(platform::Localization::SystemLanguage());
  const std::string idioma = prefs.GetString("Idioma", "English");
  localization.SetLanguage(idioma);
  platform::LogInfo("Language set to: " + idioma);
  MarcarIdioma();
  // The platform sign-in ("PlayServices") comes with the online services; ConectadoGC is its answer.
  if (OKButton) OKButton->Interactable(false);
  if (InputName) {
    InputName->DefaultText(T("ConfigNombre"));
    InputName->Value(PlayerName);
  }
  Invoke("SetCamiseta", 0.1f, [this] { SetCamiseta(); });
  // Counts the starts of this screen: an absent key becomes 1, a stored 4 becomes 5.
  prefs.SetInt("start_app", prefs.HasKey("start_app") ? prefs.GetInt("start_app") + 1 : 1);
  // The saved number shows on the label too, so a later confirmation keeps it.
  ShowDorsal(prefs.HasKey("NumeroCamiseta") ? prefs.GetInt("NumeroCamiseta") : DorsalMostrado());
  // The right arrow's own handler runs once here, so the picker is filled by the same path as on a
  // tap.
  OnRightContinenteClick();
}

// Checked every frame: while the name field has the focus and PuedeGirar allows it, the player is
// turned and bGiro records that it happened.
void ConfigPlayer_GUI::OnUpdate() {
  if (InputName && InputName->IsFocused() && PuedeGirar()) {
    GirarJugador();
    bGiro = true;
  }
}

// The answer is stored as 1 or 0 before the early return, so a failed sign-in is recorded too. The
// name is used only while this panel is visible and bSkipIntro is off.
void ConfigPlayer_GUI::ConectadoGC(bool success, std::string_view accountName) {
  auto& prefs = platform::Preferences::Current();
  prefs.SetInt("PlayServices", success ? 1 : 0);
  // The account's name only suggests a name for a career being created; it never renames one.
  const bool creando = panelSelf && panelSelf->ActiveInHierarchy() && !bSkipIntro;
  if (!success || !creando || !InputName) return;
  InputName->Value(nombre_jugador::Filtrar(accountName));
  OnInputName();
}

// PlayerName is refreshed first because the label, the name generator and the shirt update that
// follow depend on it. It holds the filtered text, which can differ from what the field shows.
// Without an input field the name is empty, which also disables OK.
void ConfigPlayer_GUI::OnInputName() {
  PlayerName = InputName ? nombre_jugador::Filtrar(InputName->Value()) : std::string();
  UpdateNameTeamLabel();
  if (NameGen_LS* generator = NameGen_LS::Instance(); generator && generator->NameGen_Player) {
    // The text is assigned before rendering so that the new name is the one drawn.
    generator->NameGen_Player->Name = PlayerName;
    generator->RenderPlayerName();
  }
  SetCamiseta();
}

// Derives the prompt from two facts, name and team. No name: the hand points at the input, even if
// a team is chosen. A name but no team: the hand moves to the panel and the text asks for a team.
// Both: no hand, OK enabled, and the label joins name and team. The two hand conditions exclude
// each other.
void ConfigPlayer_GUI::UpdateNameTeamLabel() {
  platform::GameObject* inputObject = InputName ? &InputName->GetGameObject() : nullptr;
  const Equipo* team = EquipoElegido();
  const bool ok = !PlayerName.empty() && team;
  ShowHand(inputObject, PlayerName.empty());
  ShowHand(panelSelf.Get(), !PlayerName.empty() && !team);
  if (OKButton) OKButton->Interactable(ok);
  if (ConfirmacionLabel) {
    if (ok) {
      // Only this branch activates the label; the other two change its text and leave its
      // visibility alone.
      ConfirmacionLabel->GetGameObject().SetActive(true);
      ConfirmacionLabel->Text(PlayerName + " " + T("jugarcon") + " " + team->Name());
    } else if (!PlayerName.empty()) {
      ConfirmacionLabel->Text(PlayerName + T("Config_Equipo"));
    } else {
      ConfirmacionLabel->Text(T("elejirnombre"));
    }
  }
  // The kit and location follow the team alone, so they are refreshed even while the name is still
  // empty.
  if (team) {
    SetearEquipacion();
    SeteoLocalizacion();
  }
}

// Stores the choice and opens the restart panel; the texts on screen keep the current language
// until ReiniciarToIdioma runs.
void ConfigPlayer_GUI::CambiarIdioma(std::string_view idioma) {
  platform::Preferences::Current().SetString("Idioma", std::string(idioma));
  Show(PanelReiniciar, true);
  if (PanelReiniciar) platform::PlayTweens(*PanelReiniciar, true);
}

// A mark is on only where the button's object name equals the stored language: with "Spanish"
// stored, the "Spanish" child is marked and the others are cleared. Children without a mark are
// passed over.
void ConfigPlayer_GUI::MarcarIdioma() {
  if (!PanelIdiomas) return;
  const std::string idioma = platform::Preferences::Current().GetString("Idioma", "English");
  for (platform::GameObject* button : PanelIdiomas->Children()) {
    if (platform::GameObject* mark = button->FindChild("Marca", true))
      mark->SetActive(button->Name() == idioma);
  }
}

// The engine and scene references are taken first because the loop destroys this component's own
// object along with the other roots; after it, only locals are used.
void ConfigPlayer_GUI::ReiniciarToIdioma() {
  platform::Engine& engine = GetEngine();
  platform::Scene& menu = GetGameObject().GetScene();
  // The language is read once, at start: the game starts over to take it.
  platform::Preferences::Current().Save();
  for (platform::GameObject* root : menu.RootObjects()) platform::Destroy(*root);
  engine.LoadScene(std::string(brivantix::kFirstScene));
}

// Commits the choices in order: shirt number, name and team, then the screen is hidden and one of
// two routes is taken. Both routes end by reloading the teams, creating the calendar and saving
// the preferences.
void ConfigPlayer_GUI::OnOKClick() {
  auto& prefs = platform::Preferences::Current();
  const int dorsal = DorsalMostrado();
  prefs.SetInt("NumeroCamiseta", dorsal);
  if (player_) player_->UpdateTShirt(dorsal);
  if (superManager_) {
    superManager_->UpdateName(PlayerName);
    superManager_->SetEquipo(sEquipoSelected);
  }
  prefs.SetFloat("fTiempoFinalRonda", 0.0f);
  Show(panelSelf, false);
  if (InputName) InputName->GetGameObject().SetActive(false);
  // A one-shot flag, cleared as it is used. This route reloads the career and goes straight to the
  // home screen; the other opens PanelConvocado, whose OK button leads on to OnOKTutorial.
  if (bSkipIntro) {
    bSkipIntro = false;
    if (superManager_) {
      superManager_->SetEquipo(sEquipoSelected);
      superManager_->LoadData();
    }
    if (topMenu_) topMenu_->LoadData();
    if (menuGUI_) menuGUI_->OnHomeClick();
  } else {
    prefs.SetString("EquipoSeleccionado", "true");
    // The first training's scene loads here once the training plays are in the game.
    Show(PanelConvocado, true);
  }
  if (data_) {
    // Raised before the call so that LoadEquipos runs with the reset already requested.
    data_->bResetEquipos = true;
    data_->LoadEquipos();
  }
  // The calendar is built for the chosen team, after the teams have been loaded again.
  if (calendario_) calendario_->CreateCalendario(sEquipoSelected);
  // Kept as the text "true", not as a number, and written before the save so that it is flushed
  // with the rest.
  prefs.SetString("TieneEquipo", "true");
  // A new career is a moment not to lose to a crash.
  prefs.Save();
}

// With Entrenamientos at 1 the tap starts the tutorial; with any other value it finishes it. The
// counter is then set to 2, so later taps take the finishing route.
void ConfigPlayer_GUI::OnOKTutorial() {
  if (Entrenamientos == 1) {
    EmpezarTutorial();
  } else {
    FinalizarTutorial();
  }
  Entrenamientos = 2;
}

// Closes PanelConvocado, silences the music and prepares the closing title, then hands over to
// FinalizarTutorial.
void ConfigPlayer_GUI::EmpezarTutorial() {
  if (superManager_) superManager_->LoadData();
  if (topMenu_) topMenu_->LoadData();
  // Disabled as well as hidden, so the button cannot start this step a second time.
  if (auto* button = EnDescendiente<platform::UIButton>(PanelConvocado, "button_OK"))
    button->Interactable(false);
  Show(PanelConvocado, false);
  auto& prefs = platform::Preferences::Current();
  platform::LogInfo(prefs.HasKey("bRate") ? "bRate: " + std::to_string(prefs.GetInt("bRate"))
                                          : "bRate is not set");
  prefs.SetString("SettingSonido", "true");
  if (sound_) sound_->StopMusica();
  // True only for the rest of this method: FinalizarTutorial, called at the end, sets it back to
  // false.
  bShowTutorial = true;
  if (auto* title = EnDescendiente<platform::UILabel>(PanelEntrenamiento, "Label_Title"))
    title->Key("tutorialfinalizado");
  // The first target play launches here once the training plays are in the game; until then the
  // tutorial counts as played and the career opens on the home screen.
  FinalizarTutorial();
}

// Reached both from EmpezarTutorial and directly from OnOKTutorial. The career and top bar are
// reloaded before the panels appear, so the home view's own reload below reads current data.
void ConfigPlayer_GUI::FinalizarTutorial() {
  if (superManager_) superManager_->LoadData();
  if (topMenu_) topMenu_->LoadData();
  bShowTutorial = false;
  for (const auto* panel : {&panelHome, &panelMenu, &panelTopMenu, &panelRecompensas}) Show(*panel, true);
  // The home screen read the career before there was one.
  if (HomeView* home = panelHome ? panelHome->GetComponent<HomeView>() : nullptr) home->LoadData();
  Show(PanelEntrenamiento, false);
  // The newspaper opens here once it is in the game.
  if (habilidades_) habilidades_->ResetEntrenamientosMax();
  // The crowd is stopped before the music starts; this also brings back the music that
  // EmpezarTutorial stopped.
  if (sound_) {
    sound_->StopCrowd();
    sound_->PlayMusica();
  }
}

// Each string is the name its field is registered under, separate from the C++ identifier, so
// renaming a member does not rename the entry. The managers cached in OnWake are not listed
// because they are looked up at run time.
void ConfigPlayer_GUI::Describe(platform::ComponentType<ConfigPlayer_GUI>& type) {
  type.Field("panelSelf", &ConfigPlayer_GUI::panelSelf)
      .Field("panelHome", &ConfigPlayer_GUI::panelHome)
      .Field("panelMenu", &ConfigPlayer_GUI::panelMenu)
      .Field("panelTopMenu", &ConfigPlayer_GUI::panelTopMenu)
      .Field("panelRecompensas", &ConfigPlayer_GUI::panelRecompensas)
      .Field("PanelConvocado", &ConfigPlayer_GUI::PanelConvocado)
      .Field("PanelEntrenamiento", &ConfigPlayer_GUI::PanelEntrenamiento)
      .Field("PanelReiniciar", &ConfigPlayer_GUI::PanelReiniciar)
      .Field("ConfirmacionLabel", &ConfigPlayer_GUI::ConfirmacionLabel)
      .Field("OKButton", &ConfigPlayer_GUI::OKButton)
      .Field("InputName", &ConfigPlayer_GUI::InputName)
      .Field("PanelIdiomas", &ConfigPlayer_GUI::PanelIdiomas)
      .Field("BotonReiniciar", &ConfigPlayer_GUI::BotonReiniciar)
      .Field("FlechaIzquierda", &ConfigPlayer_GUI::FlechaIzquierda)
      .Field("FlechaDerecha", &ConfigPlayer_GUI::FlechaDerecha)
      .Field("DorsalMas", &ConfigPlayer_GUI::DorsalMas)
      .Field("DorsalMenos", &ConfigPlayer_GUI::DorsalMenos)
      .Field("Managers", &ConfigPlayer_GUI::Managers)
      .Field("SoundManager", &ConfigPlayer_GUI::SoundManager)
      .Field("Grid", &ConfigPlayer_GUI::Grid)
      .Field("PrefabBandera", &ConfigPlayer_GUI::PrefabBandera)
      .Field("SpriteItemSelected", &ConfigPlayer_GUI::SpriteItemSelected)
      .Field("ContinentLabel", &ConfigPlayer_GUI::ContinentLabel)
      .Field("Mapa", &ConfigPlayer_GUI::Mapa)
      .Field("Jugador", &ConfigPlayer_GUI::Jugador)
      .Field("Dorsal", &ConfigPlayer_GUI::Dorsal);
}
