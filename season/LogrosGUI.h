#pragma once
// The achievements screen: the list of every achievement with its progress and reward (those that
// wait to be collected first), a collect button on each of them, the share achieved, and the two
// exclamation badges that show while a reward waits. Collecting pays through the achievements
// record and then refreshes the screens above (a pending level-up, the energy and coin bars), which
// it reaches only by their roles. It also plays the banner that pops up for every newly achieved
// achievement wherever the player is: one banner every 2 s, never two at once, each shown once. The
// banner run is a routine of the achievements record, so it plays while the screen's own panel is
// hidden. The list is rebuilt each time the statistics panel opens its achievements tab.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "season/LogrosView.h"

class CoinsView;
class EnergyWidgetView;
class LevelUpPanel;
class LevelUpView;

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

struct Logro;
class LogrosMNG;

class LogrosGUI : public LogrosView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<LogrosGUI>& type);

  static constexpr float kSegundosBanner = 2.0f;
  static constexpr platform::Vector3 kPosicionBanner{-482.2f, -861.4f, 0.0f};
  static constexpr const char* kMedallaConseguida = "LogrosColor";
  static constexpr const char* kMedallaPendiente = "LogrosBN";

  platform::Color colorAzul = platform::Color::Rgb(90, 126, 208);   // achieved
  platform::Color colorGris = platform::Color::Rgb(193, 193, 193);  // in progress
  platform::Color colorGrisOscuro = platform::Color::Rgb(103, 103, 103);
  platform::Color colorAzulOscuro = platform::Color::Rgb(83, 100, 141);
  platform::Color colorCompletado = platform::Color::Rgb(58, 73, 107);  // collected
  platform::Color colorVerde = platform::Color::Rgb(81, 182, 8);

  static constexpr const char* kRecolectar = "Logros_Recolectar";
  static constexpr const char* kCompletado = "Logros_Completado";

  // Set in the scene; oManager defaults to the scene's "Managers", oAnchorTop (where the level-up
  // panel lives) to the pop-up anchor and Background (the coin flight's parent) to the screen's
  // child of that name.
  platform::Handle<platform::GameObject> oManager;
  platform::Handle<platform::GameObject> ExclamacionLogros, ExclamacionLogrosMenu;
  std::string oPrefabLogrosNew = "Widgets/BannerLogro";
  platform::Handle<platform::GameObject> PanelNuevosLogros;
  // The table of rows, inside a scroll view; the share label "Label_Logro" is a child of the scroll
  // view's grandparent.
  platform::Handle<platform::GameObject> oScrollView;
  std::string oPrefabLogros = "Widgets/FilaLogro";
  std::string PrefabMonedas = "Widgets/MonedasVuelo";
  platform::Handle<platform::GameObject> MonedaTopMenu;
  platform::Handle<platform::GameObject> oAnchorTop;
  platform::Handle<platform::GameObject> Background;

  bool bAnimTerminated = true;         // no banner run in progress
  std::vector<int> lNuevosLogrosTemp;  // the run's copy of the queue
  bool Atractor = false;               // the last reward collected was coins
  int iLogrosCompleted = 0;            // achieved rows, counted while the list is built

  void VerLogrosExclamacion() override;
  platform::Routine CheckNewLogros() override;

  // The whole list again: rewards waiting first, then the rest, each in definition order; then the
  // share achieved.
  void LoadData();
  // One row under the table.
  void SetPrefabValues(const Logro& logro);
  void ClearScrollView();
  // Lays the table out again and puts the scroll view back at its start.
  void UpdateTable();
  // Pays one achievement and refreshes what shows it; false (doing nothing) when there was nothing
  // to collect.
  bool OnRecolectClick(int p_iLogro);
  // The coin flight's parent.
  platform::GameObject* FondoMonedas();

  // The share achieved as shown: a whole percent, halves to even.
  static std::string Porcentaje(int achieved, int total);

  // A row's or banner's title, stages, background and medal ("Label_Logro", "Label_Etapa",
  // "Sprite_Fondo", "Sprite_MedallaFondo", "Sprite_Medalla"); a child it lacks is left out.
  void FillLogro(platform::GameObject& row, const Logro& logro) const;

  // The banner's name, which also tells whether it is showing.
  static std::string NombreBanner(int id) { return "Logro" + std::to_string(id); }

 private:
  // Resolved on first use: the screen's panel may never have been shown, so it may never wake.
  LogrosMNG* Logros();
  // The screens above, found by role on first use.
  void ResolveViews();
  // The row's reward: icon, amounts and box.
  void SetRecompensa(platform::GameObject& row, const Logro& logro, const LogrosMNG& logros) const;
  void SetRecolectar(platform::GameObject& row, const Logro& logro);

  platform::Handle<LogrosMNG> logros_;
  platform::Handle<LevelUpView> resultados_;
  platform::Handle<LevelUpPanel> nivel_;
  platform::Handle<EnergyWidgetView> energia_;
  platform::Handle<CoinsView> monedas_;
};
