#include "career/CareerScenes.h"

#include "career/AgentePersonalMNG.h"
#include "career/BebidasMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"

namespace brivantix {

namespace {

void AddCareer(platform::Scene& scene) {
  if (auto* managers = SceneContributions::Root(scene, MenuScene::kManagers)) {
    managers->AddComponent<AgentePersonalMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<RelacionesMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<HabilidadesMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<ItemsMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<LujoMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<BebidasMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<EntrenadorPersonalMNG>().StartOrder(ManagerStartOrder::OtherManagers);
    managers->AddComponent<PatrocinadoresMNG>().StartOrder(ManagerStartOrder::OtherManagers);
  }
}

}  // namespace

void AddCareerScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddCareer);
}

}  // namespace brivantix
