#pragma once
// The home screen, the career's dashboard on main panel 0: the form and equipment rings, the energy
// bar, the level shield and experience, the strength bar of three stacked segments, the hired
// trainer and agent with their detail boxes, the worn equipment, the three drink quick slots, the
// next fixture, the call-up status, the world-cup category ladder and a comparison panel of the
// player against the next rival. LoadData is the reload every change calls; it only copies numbers
// and sets widgets, so it is cheap. With bAnimations set, the rings and bars glide to their new
// values in one animation state driven by the physics steps; another animated reload meanwhile
// only moves the targets.

#include <array>
#include <string>
#include <string_view>

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class AgentePersonalMNG;
class Calendario;
class Data;
class DificultyMNG;
class EntrenadorPersonalMNG;
class HabilidadesMNG;
class ItemsMNG;
class LogrosMNG;
class MenuGUI;
class PlayerMNG;
class SoundMNG;
class StoreGUI;
class SuperManager;
class TopEnergyLevelGUI;

class HomeGUI : public HomeView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<HomeGUI>& type);

  static constexpr const char* kLogroForma = "Logro_MaxHab";
  static constexpr const char* kEffect = "FxBonusCirculo";
  // The glide: fill += (target - fill) x clamp01(fixed step x kGlideRate) per physics step; the
  // end test runs from kTestDelay after the start (plus kFirstDelay on the first appearance).
  static constexpr float kGlideRate = 4.0f;
  static constexpr double kTestDelay = 1.0;
  static constexpr double kFirstDelay = 0.8;
  // The strength bar's segments: level up to kMaxLevel, form and equipment up to 100 each take
  // these shares of the bar, so a level-50 player in full form and kit fills it exactly.
  static constexpr float kShareNivel = 33.0f, kShareForma = 34.0f, kShareEquipo = 33.0f;

  // Copies of the last reload.
  float Entrenamiento = 0.0f;  // form / 100
  float Equipamiento = 0.0f;   // equipment power / 100
  float Energia = 0.0f;        // energy / 100
  float CurExp = 0.0f;         // experience / experience needed
  float MaxExp = 0.0f;
  std::string ItemSlot1, ItemSlot2, ItemSlot3;  // boots, shin guards, wristband
  int ItemSlot1_Rest = 0, ItemSlot2_Rest = 0, ItemSlot3_Rest = 0;
  int ItemSlot1_Level = 0, ItemSlot2_Level = 0, ItemSlot3_Level = 0;
  // Home drink slot k shows the drink manager's quick slot 4 - k.
  std::string BebidaSlot1, BebidaSlot2, BebidaSlot3;
  int BebidaSlot1_Rest = 0, BebidaSlot2_Rest = 0, BebidaSlot3_Rest = 0;
  std::string idEquipoLocal, idEquipoVisitante, sEquipoLocal, sEquipoVisitante;

  bool bAnimations = false;       // animate the next refresh
  bool bStartAnimations = false;  // first appearance: the bars start from zero

  platform::Color colorAzul = platform::Color::Rgb(28, 179, 224);
  platform::Color colorVerde = platform::Color::Rgb(91, 181, 1);
  platform::Color colorRojo = platform::Color::Rgb(217, 65, 65);
  platform::Color colorNaranja = platform::Color::Rgb(223, 141, 0);
  platform::Color colorOverallGreen = platform::Color::Rgb(99, 208, 90);
  platform::Color colorOverallRed = platform::Color::Rgb(208, 90, 90);
  platform::Color colorOverallBlue = platform::Color::Rgb(99, 178, 241);

  // Widgets, set in the scene.
  platform::Handle<platform::UISprite> RadialEntrenamiento, RadialEquipamiento;
  platform::Handle<platform::UILabel> LabelEntrenamiento, LabelEquipamiento;
  platform::Handle<platform::UISprite> EnergiaBar;
  platform::Handle<platform::UILabel> LabelEnergia;
  platform::Handle<platform::UISprite> ExperienciaBar;
  platform::Handle<platform::UILabel> LabeliLevel;
  platform::Handle<platform::UISprite> Escudo;
  platform::Handle<platform::UISprite> FuerzaNivelBar, FuerzaEntrenamientoBar, FuerzaEquipamientoBar;
  platform::Handle<platform::UILabel> FuerzaLabel;
  platform::Handle<platform::UILabel> Trainer, TrainerRest;
  platform::Handle<platform::UISprite> TrainerRestSprite;
  platform::Handle<platform::GameObject> PanelEntrenador;
  platform::Handle<platform::UILabel> AgenteLabel, AgenteRestLabel;
  platform::Handle<platform::UISprite> AgenteRestSprite;
  platform::Handle<platform::GameObject> PanelAgente;
  platform::Handle<platform::UIButton> ButtonBotas, ButtonEspi, ButtonMedias;
  platform::Handle<platform::UILabel> LabelItem1_Rest, LabelItem2_Rest, LabelItem3_Rest;
  platform::Handle<platform::UISprite> SpriteItem1_Rest, SpriteItem2_Rest, SpriteItem3_Rest;
  platform::Handle<platform::UILabel> LabelItem1_Level, LabelItem2_Level, LabelItem3_Level;
  platform::Handle<platform::UIButton> ButtonLata1, ButtonLata2, ButtonLata3;
  platform::Handle<platform::UILabel> LabelBebida1_name, LabelBebida2_name, LabelBebida3_name;
  platform::Handle<platform::UILabel> LabelBebida1_Rest, LabelBebida2_Rest, LabelBebida3_Rest;
  platform::Handle<platform::UISprite> SpirteBebida1_Rest, SpirteBebida2_Rest, SpirteBebida3_Rest;
  platform::Handle<platform::UISprite> SpriteLocalFlag, SpriteVisitanteFlag;
  platform::Handle<platform::UILabel> LabelLocalTeam, LabelInvitadoTeam, LabelTituloMarcador;
  platform::Handle<platform::UILabel> LabelEntrenador;
  platform::Handle<platform::UISprite> EntrenadorPanel, BotonPlay01, BotonPlay02;
  platform::Handle<platform::GameObject> ButtonCategory, ContainerCategorySteps;
  platform::Handle<platform::UIButton> ButtonTeamInfo;
  // The trainer's and the agent's boxes (their names sit on them).
  platform::Handle<platform::UIButton> ButtonTrainer, ButtonAgente;
  platform::Handle<platform::GameObject> ContainerTeamInfo;

  // The sprite of a worn piece (slot 1 boots, 2 shin guards, 3 wristband) and of a drink; a key
  // outside the tables shows the empty-slot picture.
  static std::string_view SpriteEquipo(int slot, std::string_view key);
  static std::string_view SpriteBebida(std::string_view key);
  // The localization key of a drink's name; empty for an empty slot or an unknown key.
  static std::string_view NombreBebida(std::string_view key);
  // The localization key of a trainer's or an agent's name; empty for an unknown key.
  static std::string_view NombreEntrenador(std::string_view key);
  static std::string_view NombreAgente(std::string_view key);
  // The three cumulative fills of the strength bar, each within 0..1.
  static std::array<float, 3> FuerzaSegmentos(int level, float entrenamiento, float equipamiento);
  // The call-up text and colour for a status (0, 1, 2) at an energy.
  struct Convocatoria {
    std::string text;
    platform::Color color;
  };
  Convocatoria StatusConvocado(int status, int energy) const;
  // The gauge colour of a fill: blue from 0.6, green below, red below 0.3.
  platform::Color ChangeBarColor(float fill) const;

  void LoadData() override;
  void LoadDataAnimated() override {
    bAnimations = true;
    LoadData();
  }
  void UpdateWidgets();
  void UpdateCategory();
  void CheckLogroForma();

  void OnBebida1Click() { OnBebidaClick(1); }
  void OnBebida2Click() { OnBebidaClick(2); }
  void OnBebida3Click() { OnBebidaClick(3); }
  void OnTrainerClick();
  void OnAgenteClick();
  void OnBotasClick() { OnEquipoClick(1); }
  void OnEspiClick() { OnEquipoClick(2); }
  void OnGYMClick() { OnEquipoClick(3); }
  void OnButtonTeamInfo();
  void CloseTeamInfo();
  // The stats page button; it does nothing.
  void OnNextStatsClick() {}

  bool TeamInfoOpen() const { return teamInfoOpen_; }
  bool Animating() const { return glide_.running; }

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDisabled() override;

 private:
  // The animated refresh: started by the first physics step that finds bAnimations set.
  struct Glide {
    bool running = false;
    double elapsed = 0.0;  // seconds of physics steps since the start
    double testFrom = 0.0;
    float fuerza = 0.0f;  // the strength shown while the bar glides
  };

  void Resolve();
  void BindButtons();
  void CopyData();
  void SetFinalValues();
  void GlideStep();
  bool GlideReached() const;
  void UpdateTrainer();
  void UpdateAgente();
  void UpdateFixture();
  void UpdateEquipo();
  void UpdateBebidas();
  void UpdateCounts();
  void UpdateConvocatoria();
  // A new sprite on a button pops it, unless it is the empty-slot picture.
  void SetButtonSprite(platform::UIButton* button, std::string_view sprite, std::string_view emptySprite);
  void OnBebidaClick(int slot);
  void OnEquipoClick(int slot);
  void GoToStore(const char* filter);
  void FillTeamInfo();
  platform::Routine WaitTeamInfoTap();
  const std::string& BebidaKey(int slot) const;

  platform::Handle<SoundMNG> sound_;
  platform::Handle<Data> data_;
  platform::Handle<Calendario> calendario_;
  platform::Handle<SuperManager> superManager_;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<EntrenadorPersonalMNG> entrenador_;
  platform::Handle<AgentePersonalMNG> agente_;
  platform::Handle<HabilidadesMNG> habilidades_;
  platform::Handle<ItemsMNG> items_;
  platform::Handle<LogrosMNG> logros_;
  platform::Handle<DificultyMNG> dificultad_;
  platform::Handle<StoreGUI> storeGUI_;
  platform::Handle<MenuGUI> menuGUI_;
  platform::Handle<TopEnergyLevelGUI> topEnergy_;
  platform::Handle<platform::GameObject> panelMenu_;  // the tab bar: the menu music plays while it shows

  bool resolved_ = false;
  Glide glide_;
  bool formaLlena_ = false;  // the form was full at the last check
  bool teamInfoOpen_ = false;
  platform::RoutineHandle teamInfoWait_;
};
