#include "app/GameScenes.h"

#include "career/CareerScenes.h"
#include "career/SuperManager.h"
#include "casino/CasinoGUI.h"
#include "foundation/FoundationScenes.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "match/DificultyMNG.h"
#include "match/MatchScenes.h"
#include "menus/AnimationManager.h"
#include "menus/MenusScenes.h"
#include "online/OnlineScenes.h"
#include "plays3d/Plays3DComponents.h"
#include "season/SeasonScenes.h"
#include "shop/ShopScenes.h"

namespace brivantix {

namespace {

// The career facade and the attention cues it refreshes with every snapshot.
void AddSuperManager(platform::Scene& scene) {
  platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers);
  if (!managers) return;
  managers->AddComponent<SuperManager>().StartOrder(ManagerStartOrder::OtherManagers);
  managers->AddComponent<AnimationManager>().StartOrder(ManagerStartOrder::OtherManagers);
}

// The difficulty model on its own child of the managers, which it reads when it starts.
void AddDificultyMNG(platform::Scene& scene) {
  platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers);
  if (!managers) return;
  auto& model = managers->CreateChild("DificultyMNG").AddComponent<DificultyMNG>();
  model.StartOrder(ManagerStartOrder::OtherManagers);
}

}  // namespace

SceneContributions GameSceneContributions() {
  SceneContributions contributions;
  AddFoundationScenes(contributions);
  // Managers that reach across subsystems, after foundation's own on the managers object.
  contributions.Add(MenuScene::kName, MenuScene::kManagersOrder, AddSuperManager);
  contributions.Add(MenuScene::kName, MenuScene::kManagersOrder, AddDificultyMNG);
  AddMenusScenes(contributions);
  AddSeasonScenes(contributions);
  AddCareerScenes(contributions);
  AddShopScenes(contributions);
  AddOnlineScenes(contributions);
  AddMatchScenes(contributions);
  return contributions;
}

void RegisterGame(platform::SceneRegistry& scenes, platform::ComponentRegistry& components) {
  RegisterFoundationComponents(components);
  RegisterPlays3DComponents(components);
  RegisterMenusComponents(components);
  RegisterSeasonComponents(components);
  RegisterCareerComponents(components);
  components.Add<CasinoGUI>("CasinoGUI");
  GameSceneContributions().RegisterAll(scenes);
}

}  // namespace brivantix
