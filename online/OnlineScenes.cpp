/*
 * Registers a step for the menu scene that puts the PlayFabManager component on the managers root;
 * where that root is not found, the step adds nothing.
 */
#include "online/OnlineScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "online/PlayFabManager.h"

namespace brivantix {

namespace {

void AddOnline(platform::Scene& scene) {
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<PlayFabManager>().StartOrder(ManagerStartOrder::OtherManagers);
  }
}

}  // namespace

void AddOnlineScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddOnline);
}

}  // namespace brivantix
