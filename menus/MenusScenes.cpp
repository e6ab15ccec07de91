/*
 * Connects the menu code to the platform in two ways. RegisterMenusComponents ties each component
 * class to a name, and AddMenusScenes hooks two builders into the menu scene for the parts that
 * code supplies. One builder puts the notification components on the managers object; the other
 * makes sure the results screen exists and starts hidden. A builder that does not find its root
 * object leaves the scene unchanged.
 */
#include "menus/MenusScenes.h"

#include "career/EntrenamientoGUI.h"
#include "career/InventaryFloatGUI.h"
#include "career/RelacionesGUI.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "match/EkstraGUI.h"
#include "match/JugadaParams.h"
#include "match/JugadaPrefabAnimations.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMenuGUI.h"
#include "menus/BanderasPrefab.h"
#include "menus/ConfigPlayer_GUI.h"
#include "menus/CopasGUI.h"
#include "menus/CustomPopUpsMNG.h"
#include "menus/FirstPlayTime.h"
#include "menus/HomeGUI.h"
#include "menus/InformacionGUI.h"
#include "menus/LoadingScreen.h"
#include "menus/MenuGUI.h"
#include "menus/MessagePopUp.h"
#include "menus/NivelGUI.h"
#include "menus/NotificacionesPushLocales.h"
#include "menus/NotificationCenter.h"
#include "menus/PopUpContextualGUI.h"
#include "menus/PostPartidoGUI.h"
#include "menus/PrePartidoGUI.h"
#include "menus/TextoFlotanteGUI.h"
#include "menus/TopEnergyLevelGUI.h"
#include "menus/TopMenuGUI.h"
#include "menus/TutorialGuiado.h"
#include "online/OnlineRankingGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "season/LogrosGUI.h"
#include "shop/OfertasGUI.h"
#include "shop/RewardsGUI.h"

namespace brivantix {

namespace {

// The screens themselves come with the menu's prefab; their manager is code.
void AddNotificationCenter(platform::Scene& scene) {
  if (platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    // Both components get the start order of the other managers, stated here because they are
    // created in code.
    managers->AddComponent<NotificationCenter>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<NotificacionesPushLocales>().StartOrder(ManagerStartOrder::OtherManagers);
  }
}

// The results screen's code sits on its panel; a menu prefab without it still gets the screen.
void AddResultsScreen(platform::Scene& scene) {
  platform::GameObject* main = SceneContributions::Path(scene, MenuScene::kMainAnchor);
  if (!main) return;
  platform::GameObject* panel = main->FindChild("Panel_PostPartido", true);
  // An existing panel is reused; only a missing one is created under the main anchor, so there are
  // never two made by this step.
  platform::GameObject& results = panel ? *panel : main->CreateChild("Panel_PostPartido");
  // Added only when absent: a prefab that already carries the component would otherwise end up
  // with two on the same panel.
  if (!results.GetComponent<PostPartidoGUI>()) results.AddComponent<PostPartidoGUI>();
  // Applies to a found panel as well as a new one, so the results stay out of sight until
  // something switches them on.
  results.SetActive(false);
}

}  // namespace

void RegisterMenusComponents(platform::ComponentRegistry& registry) {
  // Each name repeats its class name exactly, and a new component should keep to that.
  // NotificationCenter and NotificacionesPushLocales have no entry, since AddNotificationCenter
  // adds them by type. PostPartidoGUI has one and is also added by type when its panel lacks it.
  registry.Add<TopMenuGUI>("TopMenuGUI");
  registry.Add<TopEnergyLevelGUI>("TopEnergyLevelGUI");
  registry.Add<HomeGUI>("HomeGUI");
  registry.Add<ConfigPlayer_GUI>("ConfigPlayer_GUI");
  registry.Add<BanderasPrefab>("BanderasPrefab");
  registry.Add<TutorialGuiado>("TutorialGuiado");
  registry.Add<PopUpContextualGUI>("PopUpContextualGUI");
  registry.Add<MenuGUI>("MenuGUI");
  registry.Add<FirstPlayTime>("FirstPlayTime");
  registry.Add<EntrenamientoGUI>("EntrenamientoGUI");
  registry.Add<InventaryFloatGUI>("InventaryFloatGUI");
  registry.Add<RelacionesGUI>("RelacionesGUI");
  registry.Add<PartidoGUI>("PartidoGUI");
  registry.Add<JugadaPrefabAnimations>("JugadaPrefabAnimations");
  registry.Add<JugadaParams>("JugadaParams");
  registry.Add<PartidoMenuGUI>("PartidoMenuGUI");
  registry.Add<EkstraGUI>("EkstraGUI");
  registry.Add<PrePartidoGUI>("PrePartidoGUI");
  registry.Add<LogrosGUI>("LogrosGUI");
  registry.Add<RewardsGUI>("RewardsGUI");
  registry.Add<OfertasGUI>("OfertasGUI");
  registry.Add<OnlineRankingGUI>("OnlineRankingGUI");
  registry.Add<LoadingScreen>("LoadingScreen");
  registry.Add<TextoFlotanteGUI>("TextoFlotanteGUI");
  registry.Add<CustomPopUpsMNG>("CustomPopUpsMNG");
  registry.Add<MessagePopUp>("MessagePopUp");
  registry.Add<NivelGUI>("NivelGUI");
  registry.Add<PostPartidoGUI>("PostPartidoGUI");
  registry.Add<CopasGUI>("CopasGUI");
  registry.Add<InformacionGUI>("InformacionGUI");
}

void AddMenusScenes(SceneContributions& contributions) {
  // Both builders share one scene and one order value. They work on different objects, the
  // managers and the main anchor, so neither relies on the other having run first.
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddNotificationCenter);
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddResultsScreen);
}

}  // namespace brivantix
