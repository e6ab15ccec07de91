#include "shop/ShopScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "shop/AdmobMNG.h"
#include "shop/RewardsMNG.h"

namespace brivantix {

namespace {

void AddShop(platform::Scene& scene) {
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<RewardsMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<AdmobMNG>().StartOrder(ManagerStartOrder::OtherManagers);
  }
}

}  // namespace

void AddShopScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddShop);
}

}  // namespace brivantix
