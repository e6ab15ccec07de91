/*
 * Gives the season's widgets their registry names and puts its managers on the menu scene.
 * AddSeasonScenes hands AddSeason over as a contribution; the managers are added when that runs
 * with a scene.
 */
#include "season/SeasonScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "platform/core/ComponentRegistry.h"
#include "season/Calendario.h"
#include "season/EstadisticasGUI.h"
#include "season/EstadisticasJugadorGUI.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogroPrefab.h"
#include "season/LogrosMNG.h"
#include "season/MonedasVuelo.h"
#include "season/Ranking.h"
#include "season/RankingGUI.h"
#include "season/RankingPrefabPtosGrupo.h"

namespace brivantix {

namespace {

// Without a managers root nothing is added. Without the main anchor LogrosMNG is still added, and
// its logrosGUI stays unset.
void AddSeason(platform::Scene& scene) {
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    // Ranking and Calendario each have a start order of their own; the two managers below share
    // OtherManagers.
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

// The managers are not on this list: AddSeason adds them by type.
void RegisterSeasonComponents(platform::ComponentRegistry& registry) {
  registry.Add<EstadisticasGUI>("EstadisticasGUI");
  registry.Add<EstadisticasJugadorGUI>("EstadisticasJugadorGUI");
  registry.Add<RankingGUI>("RankingGUI");
  registry.Add<LogroPrefab>("LogroPrefab");
  registry.Add<LogroConseguidoGUI>("LogroConseguidoGUI");
  registry.Add<MonedasVuelo>("MonedasVuelo");
  registry.Add<RankingPrefabPtosGrupo>("RankingPrefabPtosGrupo");
}

void AddSeasonScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddSeason);
}

}  // namespace brivantix
