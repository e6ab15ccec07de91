#include "menus/MenusScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "menus/HomeGUI.h"
#include "menus/NotificationCenter.h"
#include "menus/PopUpContextualGUI.h"
#include "menus/TopEnergyLevelGUI.h"
#include "menus/TopMenuGUI.h"
#include "menus/TutorialGuiado.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace brivantix {

namespace {

void AddScreens(platform::Scene& scene) {
  using platform::GameObject;
  if (GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<NotificationCenter>().StartOrder(ManagerStartOrder::OtherManagers);
  }
  if (GameObject* main = SceneContributions::Path(scene, MenuScene::kMainAnchor)) {
    GameObject& top = main->CreateChild("TopMenu");
    auto& topMenu = top.AddComponent<TopMenuGUI>();
    topMenu.Label_Coins = &top.CreateChild("Label_Coins").AddComponent<platform::UILabel>();

    GameObject& energy = main->CreateChild("TopEnergyLevel");
    auto& topEnergy = energy.AddComponent<TopEnergyLevelGUI>();
    auto& fill = energy.CreateChild("Sprite_Energia").AddComponent<platform::UISprite>();
    fill.SpriteType(platform::UISprite::Type::Filled);
    topEnergy.Sprite_Energia = &fill;

    GameObject& home = main->CreateChild("Panel_4Home");
    home.AddComponent<platform::UIPanel>();
    auto& homeGui = home.AddComponent<HomeGUI>();
    homeGui.Label_Energia = &home.CreateChild("Label_Energia").AddComponent<platform::UILabel>();

    main->AddComponent<TutorialGuiado>();
  }
  if (GameObject* popups = SceneContributions::Path(scene, MenuScene::kPopupAnchor)) {
    GameObject& holder = popups->CreateChild("PopUpContextual");
    auto& popUp = holder.AddComponent<PopUpContextualGUI>();
    GameObject& panel = holder.CreateChild("Panel");
    panel.AddComponent<platform::UIPanel>();
    panel.SetActive(false);
    popUp.oPanel = &panel;
  }
}

}  // namespace

void AddMenusScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddScreens);
}

}  // namespace brivantix
