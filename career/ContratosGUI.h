#pragma once
// The contracts tab of the statistics panel: what the player earns per match (salary, goal bonus,
// assist bonus, sponsors), what the hired agent adds to each, the agent's level with the matchdays
// left on his contract, and one card per sponsor category. It changes nothing. It fills itself a
// moment after every showing, since pay, agent and sponsors move on between visits, and retries on
// the return to the foreground while nothing could be shown. Problems are plain log lines.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Routine.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class AgentePersonalMNG;
class PatrocinadoresMNG;
class PlayerMNG;

class ContratosGUI : public platform::Component {
 public:
  using TablaPatrocinadores = platform::OrderedMap<int, std::array<std::string, 2>>;

  // The fields a prefab sets.
  static void Describe(platform::ComponentType<ContratosGUI>& type);

  static constexpr float kLoadDelay = 0.1f;
  // The marker beside the matchdays left, a sibling of labelAgenteRest.
  static constexpr const char* kMarcadorJornadas = "Sprite_Cantidad";

  platform::Color colorAzul = platform::Color::Rgb(28, 179, 224);   // sponsor card with a bonus
  platform::Color colorGris = platform::Color::Rgb(193, 193, 193);  // sponsor card without one
  platform::Color colorVerde = platform::Color::Rgb(91, 181, 1);    // agent contract running
  platform::Color colorRojo = platform::Color::Rgb(217, 65, 65);    // no matchdays left

  // Every label is optional.
  platform::Handle<platform::UILabel> labelSueldo, labelBonoGol, labelBonoAsist, labelPatrocinadores;
  platform::Handle<platform::UILabel> labelAgente, labelAgenteRest;
  platform::Handle<platform::UILabel> labelSueldoAgente, labelBonoGolAgente, labelBonoAsistAgente,
      labelPatrocinadoresAgente;
  std::string PatrocinadoresPrefab;  // the sponsor card template
  // The grid of cards (a UIGrid), whose parent is the scroll view.
  platform::Handle<platform::GameObject> oScrollview;
  // Defaults to the scene's "Managers" when the prefab leaves it unset.
  platform::Handle<platform::GameObject> oManagers;

  platform::Handle<PlayerMNG> oPlayerMNG;
  platform::Handle<AgentePersonalMNG> oAgente;
  platform::Handle<PatrocinadoresMNG> oPatrocinadores;
  bool dataLoaded = false;
  bool componentsInitialized = false;

  bool InitializeComponents();
  platform::Routine DelayedLoadData();
  void LoadData();
  void UpdateUILabels();
  // One card per sponsor, in the table's order; a card that fails is logged and skipped.
  void SetGrid();
  void ClearGrid();
  platform::Routine UpdateTableWithDelay();
  void UpdateTable();
  void RefreshScrollView();
  void ReloadData();
  // The logo of a sponsor category; empty for a category it does not know.
  static std::string GetSpriteNameForPatrocinador(std::string_view categoria);

 protected:
  // The sponsors' table, read through this one call. The shipped manager rebuilds an empty table
  // on every read, so only a stand-in can show what an empty one does.
  virtual const TablaPatrocinadores& Patrocinadores();

  void OnWake() override;
  void OnEnabled() override;
  void OnStart() override;
  void OnPause(bool paused) override;

 private:
  // One pending load at a time: showing and starting land in the same frame.
  void StartDelayedLoad();
  bool ManagersAlive() const;
  void FillCard(platform::GameObject& card, int id, const std::string& categoria, const std::string& bonus);

  platform::RoutineHandle load_;
};
