/*
 * Hooks the match into the menu scene: AddMatchScenes registers AddMatch under that scene's name,
 * and AddMatch puts the launcher, the pre-match and the match itself on the managers object.
 */
#include "match/MatchScenes.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "match/LanzadorJuego3D.h"
#include "match/PartidoMNG.h"
#include "match/PrePartido.h"

namespace brivantix {

namespace {

void AddMatch(platform::Scene& scene) {
  platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers);
  // Without the managers root nothing is added, so the scene simply has no match components.
  if (!managers) return;
  managers->AddComponent<LanzadorJuego3D>().StartOrder(ManagerStartOrder::OtherManagers);
  managers->AddComponent<PrePartido>().StartOrder(ManagerStartOrder::OtherManagers);
  PartidoMNG& partido = managers->AddComponent<PartidoMNG>();
  partido.StartOrder(ManagerStartOrder::OtherManagers);
  partido.SoundManager = SceneContributions::Root(scene, MenuScene::kSoundManager);
  partido.oAnchor = SceneContributions::Path(scene, MenuScene::kMainAnchor);
}

}  // namespace

void AddMatchScenes(SceneContributions& contributions) {
  contributions.Add(MenuScene::kName, MenuScene::kScreensOrder, AddMatch);
}

}  // namespace brivantix
