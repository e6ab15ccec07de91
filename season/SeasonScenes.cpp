#include "season/SeasonScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "platform/core/ComponentRegistry.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogrosMNG.h"
#include "season/Ranking.h"
#include "season/RankingGUI.h"
#include "season/RankingPrefabPtosGrupo.h"

namespace brivantix {

namespace {

void AddSeason(platform::Scene& scene) {
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<Ranking>().StartOrder(ManagerStartOrder::Ranking);
    managers->AddComponent<Calendario>().StartOrder(ManagerStartOrder::Calendario);
    auto& logros = managers->AddComponent<LogrosMNG>();
    logros.StartOrder(ManagerStartOrder::OtherManagers);
    if (auto* anchor = SceneContributions::Path(scene, MenuScene::kMainAnchor)) {
      logros.logrosGUI = anchor->GetComponentInChildren<LogrosView>(true);
    }
    managers->AddComponent<EstadisticasJugadorMNG>().StartOrder(ManagerStartOrder::OtherManagers);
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
