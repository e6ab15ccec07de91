/*
 * Hooks the career into the game's scenes. AddCareerScenes hands AddCareer over as a contribution
 * to the menu scene, and AddCareer puts the career managers on that scene's managers root. They
 * share one object because they find the shop's catalogue, the player and each other's neighbours
 * there with GetComponent. Widgets take another path: RegisterCareerComponents enters them by
 * name, for prefabs to refer to.
 */
#include "career/CareerScenes.h"

#include "career/AgenteEntrenadorPopGUI.h"
#include "career/AgentePersonalMNG.h"
#include "career/BebidasMNG.h"
#include "career/ContratosGUI.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/EntrenamientoMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoItemPrefab.h"
#include "career/LujoMNG.h"
#include "career/PatrocinadoresGUI.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "platform/core/ComponentRegistry.h"

namespace brivantix {

namespace {

void AddCareer(platform::Scene& scene) {
  // A scene without the managers root gets no career managers, and nothing is logged here.
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    auto& agente = managers->AddComponent<AgentePersonalMNG>();
    agente.StartOrder(ManagerStartOrder::OtherManagers);
    // The agent's and the trainer's OnWake search below AnchorUIRoot for the home screen; left
    // unset, a hire would refresh no home screen.
    agente.AnchorUIRoot = SceneContributions::Path(scene, MenuScene::kMainAnchor);
    managers->AddComponent<RelacionesMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<HabilidadesMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<EntrenamientoMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<ItemsMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<LujoMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<BebidasMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    auto& entrenador = managers->AddComponent<EntrenadorPersonalMNG>();
    entrenador.StartOrder(ManagerStartOrder::OtherManagers);
    entrenador.AnchorUIRoot = SceneContributions::Path(scene, MenuScene::kMainAnchor);
    managers->AddComponent<PatrocinadoresMNG>().StartOrder(ManagerStartOrder::OtherManagers);
  }
}

}  // namespace

void RegisterCareerComponents(platform::ComponentRegistry& registry) {
  // Prefabs refer to these widgets by the quoted names, so a name changed here must change in the
  // prefabs too.
  registry.Add<AgenteEntrenadorPopGUI>("AgenteEntrenadorPopGUI");
  registry.Add<ContratosGUI>("ContratosGUI");
  registry.Add<LujoItemPrefab>("LujoItemPrefab");
  registry.Add<PatrocinadoresGUI>("PatrocinadoresGUI");
}

void AddCareerScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddCareer);
}

}  // namespace brivantix
