/*
 * Supplies the builders for foundation's scenes and registers the components that prefabs refer to
 * by name. The prefab builders instantiate a whole scene resource, while the manager builders look
 * up objects in the "Menu" scene and attach components to them. Those objects come from the
 * skeleton, so the skeleton's contribution has to carry the lower order. Two orders are at work:
 * the contribution order decides when a builder runs, and StartOrder decides when the components
 * it added start.
 */
#include "foundation/FoundationScenes.h"

#include "foundation/CamisetaPlana.h"
#include "foundation/Data.h"
#include "foundation/EnergyOverTimeMNG.h"
#include "foundation/EnergyRecoveryOverTimeGUI.h"
#include "foundation/InternetTimeMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MapaMundi.h"
#include "foundation/MenuScene.h"
#include "foundation/NameGen_LS.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "foundation/SplashLoader.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/storage/Resources.h"

namespace brivantix {

namespace {

// The splash, the name renderer and the menu's skeleton (its roots, interface trees and sound
// sources) are prefabs; the managers that other subsystems add to "Menu" stay code.
void BuildIntroLoader(platform::Scene&) {
  platform::Resources::Current().InstantiateScene("Scenes/IntroLoader");
}

void BuildNameGen(platform::Scene&) { platform::Resources::Current().InstantiateScene("Scenes/NameGen"); }

void BuildMenuSkeleton(platform::Scene&) { platform::Resources::Current().InstantiateScene("Scenes/Menu"); }

void AddPlayerMNG(platform::Scene& scene) {
  platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers);
  // Without the managers root there is nothing to attach to, so the builder leaves the scene as it
  // is.
  if (!managers) return;
  auto& player = managers->AddComponent<PlayerMNG>();
  player.StartOrder(ManagerStartOrder::PlayerMNG);
  // These paths can be resolved here because this builder has order 200, after the skeleton at 0
  // and the screens at 100. Renaming an object on one of the paths breaks the lookup.
  player.oAnchor = SceneContributions::Path(scene, MenuScene::kMainAnchor);
  player.oAnchor2 = SceneContributions::Path(scene, MenuScene::kPopupAnchor);
  player.oPanelPartido = SceneContributions::Path(scene, "UI Root/Camera/Anchor/Panel_Partido");
  player.oPanelMonedasTienda = SceneContributions::Path(scene, "UI Root/Camera/Anchor/Panel_MonedasTienda");
}

// The world database reads the player's team, so it starts after the player record.
void AddData(platform::Scene& scene) {
  platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers);
  if (!managers) return;
  // 400 against PlayerMNG's 300 gives the order described above.
  managers->AddComponent<Data>().StartOrder(ManagerStartOrder::Data);
  managers->AddComponent<InternetTimeMNG>().StartOrder(ManagerStartOrder::OtherManagers);
}

// Both hear the player record's first load, so they start before it.
void AddEnergyOverTime(platform::Scene& scene) {
  // The two objects are looked up separately, so a missing one does not stop the other from
  // getting its component.
  if (platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers))
    managers->AddComponent<EnergyOverTimeMNG>().StartOrder(ManagerStartOrder::EnergyOverTimeMNG);
  // The widget sits on the main anchor, not on the managers object, yet takes the same start order
  // of 100 to stay ahead of PlayerMNG at 300.
  if (platform::GameObject* anchor = SceneContributions::Path(scene, MenuScene::kMainAnchor))
    anchor->AddComponent<EnergyRecoveryOverTimeGUI>().StartOrder(ManagerStartOrder::EnergyOverTimeMNG);
}

}  // namespace

void RegisterFoundationComponents(platform::ComponentRegistry& registry) {
  // The strings are the keys prefabs use, so renaming a class must leave its key alone unless the
  // prefabs change too.
  registry.Add<SplashLoader>("SplashLoader");
  registry.Add<NameGen_LS>("NameGen_LS");
  registry.Add<NameRT_Generator>("NameRT_Generator");
  registry.Add<MapaMundi>("MapaMundi");
  registry.Add<CamisetaPlana>("CamisetaPlana");
  registry.Add<SoundMNG>("SoundMNG");
}

void AddFoundationScenes(SceneContributions& contributions) {
  contributions.Add(kFirstScene, 0, BuildIntroLoader);
  contributions.Add(SplashLoader::nameGeneratorScene, 0, BuildNameGen);
  contributions.Add(MenuScene::kName, MenuScene::kSkeletonOrder, BuildMenuSkeleton);
  // The three manager builders share order 200 and do not depend on each other's components being
  // added first; their StartOrder values settle the start sequence.
  contributions.Add(MenuScene::kName, MenuScene::kManagersOrder, AddPlayerMNG);
  contributions.Add(MenuScene::kName, MenuScene::kManagersOrder, AddData);
  contributions.Add(MenuScene::kName, MenuScene::kManagersOrder, AddEnergyOverTime);
}

}  // namespace brivantix
