/*
 * Switches between the four statistics tabs and refreshes the one that opens. Button actions, the
 * public click methods and the return to the panel all end in Show, which hides the panels,
 * remembers the choice in current_, moves the selection mark and asks the component behind the tab
 * to reload. Parts links each tab to its panel and button through member pointers, so the loops
 * need no case per tab. References that are not set are skipped, and the rest of the panel goes on
 * working.
 */
#include "season/EstadisticasGUI.h"

#include <string>

#include "foundation/MenuScene.h"
#include "foundation/MenuShellRoles.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "season/EstadisticasJugadorGUI.h"
#include "season/LogrosGUI.h"
#include "season/RankingGUI.h"

void EstadisticasGUI::OnWake() {
  // The lambda captures tab by value, because the loop variable is gone by the time a button is
  // clicked.
  for (Tab tab : kTabs) {
    if (platform::UIButton* button = TabButton(tab)) button->AddAction(*this, [this, tab] { Show(tab); });
  }
  if (platform::UIButton* leader =
          LeaderGoogle ? LeaderGoogle->GetComponent<platform::UIButton>() : nullptr) {
    // The menu shell is looked up at each click, so it need not exist yet when this panel wakes.
    leader->AddAction(*this, [this] {
      if (auto* shell = GetEngine().FindObjectOfType<MenuShellView>()) shell->OnOnlineRankingClick();
    });
  }
}

// Coming back to the panel shows the tab it was left on, with today's numbers.
void EstadisticasGUI::OnEnabled() { Show(current_); }

// These take the same path as the button actions, so current_ and the selection marks stay in step
// whichever way a tab is opened.
void EstadisticasGUI::OnRankingClick() { Show(Tab::Ranking); }
void EstadisticasGUI::OnCarreraClick() { Show(Tab::Carrera); }
void EstadisticasGUI::OnContratosClick() { Show(Tab::Contrato); }
void EstadisticasGUI::OnLogrosClick() { Show(Tab::Logros); }

// Only the panels change here. The remembered tab and the marks keep their state until Show sets
// them.
void EstadisticasGUI::disableTabs() {
  for (Tab tab : kTabs) {
    if (platform::GameObject* panel = TabObject(tab)) panel->SetActive(false);
  }
}

// All panels are hidden before the chosen one is shown, so two can never stay open together, even
// when the same tab is chosen twice. current_ is set even if the tab has no panel, and OnEnabled
// then returns to that tab.
void EstadisticasGUI::Show(Tab tab) {
  disableTabs();
  current_ = tab;
  platform::GameObject* panel = TabObject(tab);
  if (panel) panel->SetActive(true);
  for (Tab other : kTabs) {
    platform::UIButton* button = TabButton(other);
    if (platform::GameObject* mark = button ? button->GetGameObject().FindChild("Seleccion", true) : nullptr)
      mark->SetActive(other == tab);
  }
  switch (tab) {
    case Tab::Ranking:
      // The button inside the standings tab follows the career menu's tab bar: it is hidden when
      // panelMenu is unset or not active in the hierarchy.
      if (panel) {
        if (platform::GameObject* boton = panel->FindChild("1BotonRanking", true))
          boton->SetActive(panelMenu && panelMenu->ActiveInHierarchy());
      }
      // RankingGUI sits on this component's own object, not on the tab's panel, so the standings
      // reload even when the panel is missing.
      if (auto* ranking = GetGameObject().GetComponent<RankingGUI>()) ranking->SetValues();
      break;
    case Tab::Carrera:
      // The career component is on the tab's panel itself, so without a panel there is nothing to
      // load.
      if (auto* carrera = panel ? panel->GetComponent<EstadisticasJugadorGUI>() : nullptr)
        carrera->LoadData();
      break;
    case Tab::Contrato:
      break;
    case Tab::Logros:
      if (LogrosGoogleIOS) LogrosGoogleIOS->SpriteName(kIconoLogrosPlataforma);
      if (LeaderGoogle) LeaderGoogle->SetActive(true);
      if (auto* ranking = GetGameObject().GetComponent<RankingGUI>()) ranking->BotonLogros();
      if (LogrosGUI* logros = Logros()) logros->LoadData();
      break;
  }
}

// The panel and the button of each tab, in the order of Tab.
const EstadisticasGUI::TabParts& EstadisticasGUI::Parts(Tab tab) {
  // The table holds member pointers, not objects, so one static copy serves every instance. The
  // enum value is the index: Contrato is 2 and picks the third row. A new tab needs its row here
  // at the same position, an entry in kTabs and a case in Show.
  static constexpr TabParts parts[] = {
      {&EstadisticasGUI::oTabRanking, &EstadisticasGUI::BotonRanking},
      {&EstadisticasGUI::oTabCarrera, &EstadisticasGUI::BotonCarrera},
      {&EstadisticasGUI::oTabContrato, &EstadisticasGUI::BotonContratos},
      {&EstadisticasGUI::oTabLogros, &EstadisticasGUI::BotonLogros},
  };
  return parts[static_cast<int>(tab)];
}

platform::GameObject* EstadisticasGUI::TabObject(Tab tab) const { return (this->*Parts(tab).panel).Get(); }

platform::UIButton* EstadisticasGUI::TabButton(Tab tab) const { return (this->*Parts(tab).button).Get(); }

// The first successful search is kept in logros_. A failed one is not remembered, so the next
// opening of the achievements tab searches again.
LogrosGUI* EstadisticasGUI::Logros() {
  if (!logros_) {
    // The achievements screen's own panel may be hidden, so it is looked for among hidden objects.
    const std::string path = std::string("/") + brivantix::MenuScene::kMainAnchor;
    if (platform::GameObject* anchor = platform::GameObject::Find(path))
      logros_ = anchor->GetComponentInChildren<LogrosGUI>(true);
  }
  return logros_.Get();
}

// The remembered tab and the cached achievements screen are left out because they are run-time
// state, not scene references.
void EstadisticasGUI::Describe(platform::ComponentType<EstadisticasGUI>& type) {
  type.Field("oTabRanking", &EstadisticasGUI::oTabRanking)
      .Field("oTabCarrera", &EstadisticasGUI::oTabCarrera)
      .Field("oTabContrato", &EstadisticasGUI::oTabContrato)
      .Field("oTabLogros", &EstadisticasGUI::oTabLogros)
      .Field("panelMenu", &EstadisticasGUI::panelMenu)
      .Field("LogrosGoogleIOS", &EstadisticasGUI::LogrosGoogleIOS)
      .Field("LeaderGoogle", &EstadisticasGUI::LeaderGoogle)
      .Field("BotonRanking", &EstadisticasGUI::BotonRanking)
      .Field("BotonCarrera", &EstadisticasGUI::BotonCarrera)
      .Field("BotonContratos", &EstadisticasGUI::BotonContratos)
      .Field("BotonLogros", &EstadisticasGUI::BotonLogros);
}
