#include "career/CareerScenes.h"

#include "career/AgentePersonalMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"

namespace brivantix {

namespace {

void AddCareer(platform::Scene& scene) {
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<AgentePersonalMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<RelacionesMNG>().StartOrder(ManagerStartOrder::OtherManagers);
  }
}

}  // namespace

void AddCareerScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddCareer);
}

}  // namespace brivantix
