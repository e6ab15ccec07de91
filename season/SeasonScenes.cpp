#include "season/SeasonScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "platform/core/ComponentRegistry.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogrosMNG.h"
#include "season/PostPartidoGUI.h"
#include "season/Ranking.h"
#include "season/RankingGUI.h"
#include "season/RankingPrefabPtosGrupo.h"

namespace brivantix {

namespace {

void AddSeason(platform::Scene& scene) {
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<Ranking>().StartOrder(ManagerStartOrder::Ranking);
    managers->AddComponent<Calendario>().StartOrder(ManagerStartOrder::Calendario);
    managers->AddComponent<LogrosMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<EstadisticasJugadorMNG>().StartOrder(ManagerStartOrder::OtherManagers);
  }
  if (auto* main = SceneContributions::Path(scene, MenuScene::kMainAnchor)) {
    // The menu's prefab holds the panel; the screen's code goes onto it.
    platform::GameObject* panel = main->FindChild("Panel_PostPartido", true);
    platform::GameObject& results = panel ? *panel : main->CreateChild("Panel_PostPartido");
    results.AddComponent<PostPartidoGUI>();
    results.SetActive(false);
  }
}

}  // namespace

void RegisterSeasonComponents(platform::ComponentRegistry& registry) {
  registry.Add<RankingGUI>("RankingGUI");
  registry.Add<RankingPrefabPtosGrupo>("RankingPrefabPtosGrupo");
}

void AddSeasonScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddSeason);
}

}  // namespace brivantix
