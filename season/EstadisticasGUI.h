#pragma once
// The statistics panel of the career menu: four tabs (standings, career, contracts, achievements)
// over one card. A tab button hides the four tabs and shows its own; each tab reloads what it shows
// when it opens and when the panel comes back, so no tab ever shows the numbers of an earlier visit.
// The contracts tab reloads itself whenever it is shown.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class EstadisticasJugadorGUI;
class LogrosGUI;
class RankingGUI;

class EstadisticasGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<EstadisticasGUI>& type);

  // The platform achievements icon that the achievements tab's button takes.
  static constexpr const char* kIconoLogrosPlataforma = "LogrosColor";

  // Set in the scene.
  platform::Handle<platform::GameObject> oTabRanking, oTabCarrera, oTabContrato, oTabLogros;
  platform::Handle<platform::GameObject> panelMenu;  // the career menu's tab bar
  platform::Handle<platform::UISprite> LogrosGoogleIOS;
  platform::Handle<platform::GameObject> LeaderGoogle;
  // The four tab buttons and the leaderboard button, bound when the panel wakes.
  platform::Handle<platform::UIButton> BotonRanking, BotonCarrera, BotonContratos, BotonLogros;

  void OnRankingClick();
  void OnMenuClick() { OnRankingClick(); }
  void OnCarreraClick();
  void OnContratosClick();
  void OnLogrosClick();
  void disableTabs();

 protected:
  void OnWake() override;
  void OnEnabled() override;

 private:
  enum class Tab { Ranking, Carrera, Contrato, Logros };
  static constexpr Tab kTabs[] = {Tab::Ranking, Tab::Carrera, Tab::Contrato, Tab::Logros};
  struct TabParts {
    platform::Handle<platform::GameObject> EstadisticasGUI::*panel;
    platform::Handle<platform::UIButton> EstadisticasGUI::*button;
  };
  static const TabParts& Parts(Tab tab);

  void Show(Tab tab);
  platform::GameObject* TabObject(Tab tab) const;
  platform::UIButton* TabButton(Tab tab) const;
  LogrosGUI* Logros();

  Tab current_ = Tab::Ranking;
  platform::Handle<LogrosGUI> logros_;
};
