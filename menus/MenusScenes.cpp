#include "menus/MenusScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "menus/HomeGUI.h"
#include "menus/NotificationCenter.h"
#include "menus/PopUpContextualGUI.h"
#include "menus/TopEnergyLevelGUI.h"
#include "menus/TopMenuGUI.h"
#include "menus/TutorialGuiado.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace brivantix {

namespace {

// The screens themselves come with the menu's prefab; their manager is code.
void AddNotificationCenter(platform::Scene& scene) {
  if (platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<NotificationCenter>().StartOrder(ManagerStartOrder::OtherManagers);
  }
}

}  // namespace

void RegisterMenusComponents(platform::ComponentRegistry& registry) {
  registry.Add<TopMenuGUI>("TopMenuGUI");
  registry.Add<TopEnergyLevelGUI>("TopEnergyLevelGUI");
  registry.Add<HomeGUI>("HomeGUI");
  registry.Add<TutorialGuiado>("TutorialGuiado");
  registry.Add<PopUpContextualGUI>("PopUpContextualGUI");
}

void AddMenusScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddNotificationCenter);
}

}  // namespace brivantix
