/*
 * Puts the shop's managers into the menu scene. AddShopScenes only registers AddShop under the
 * scene's name; AddShop then attaches the components to the managers root and gives each its start
 * order.
 */
#include "shop/ShopScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "shop/AdmobMNG.h"
#include "shop/BrivantaAdMNG.h"
#include "shop/NotificationMNG.h"
#include "shop/OfertasMNG.h"
#include "shop/OnlineAdMNG.h"
#include "shop/RewardsMNG.h"
#include "shop/Tienda.h"

namespace brivantix {

namespace {

void AddShop(platform::Scene& scene) {
  // If the scene has no managers root, nothing is added.
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    // Before the managers whose files fill the shared records' owned counts.
    managers->AddComponent<Tienda>().StartOrder(ManagerStartOrder::Tienda);
    managers->AddComponent<RewardsMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<AdmobMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<OfertasMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<BrivantaAdMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<OnlineAdMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    // Must sit on the same object as Data and Calendario, because it looks both up with
    // GetComponent when it wakes.
    managers->AddComponent<Quarnel::Notifications::NotificationMNG>().StartOrder(
        ManagerStartOrder::OtherManagers);
  }
}

}  // namespace

void AddShopScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddShop);
}

}  // namespace brivantix
