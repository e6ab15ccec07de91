#include "foundation/FoundationScenes.h"

#include <utility>

#include "foundation/Data.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "foundation/NameGen_LS.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "foundation/SplashLoader.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace brivantix {

namespace {

void BuildIntroLoader(platform::Scene&) {
  platform::GameObject& anchor = platform::UIRoot::Create("UI Splash");
  platform::GameObject& splash = anchor.CreateChild("Splash");
  splash.AddComponent<platform::UIPanel>();
  auto& fade = splash.AddComponent<platform::TweenAlpha>();
  fade.From(1.0f);
  fade.To(0.0f);
  fade.Duration(1.0f);
  fade.Enabled(false);
  splash.AddComponent<SplashLoader>();

  // The splash's look: the game's name over a plain backdrop.
  auto& backdrop = splash.CreateChild("Fondo").AddComponent<platform::UISprite>();
  backdrop.AtlasName("Common");
  backdrop.SpriteName("Blanco");
  backdrop.Size(platform::UIRoot::kCanvasWidth, platform::UIRoot::kCanvasHeight);
  backdrop.Tint(platform::Color(0.05f, 0.32f, 0.18f));
  auto& title = splash.CreateChild("Label_Titulo").AddComponent<platform::UILabel>();
  title.Text("Brivantix");
  title.FontSize(96);
  title.Depth(1);
}

void BuildNameGen(platform::Scene&) { platform::GameObject::Create("NameGen").AddComponent<NameGen_LS>(); }

void BuildMenuSkeleton(platform::Scene&) {
  platform::GameObject::Create(MenuScene::kManagers);
  platform::GameObject& main = platform::UIRoot::Create(MenuScene::kMainRoot, 0);
  platform::UIRoot::Create(MenuScene::kPopupRoot, 10);

  platform::GameObject& sound = platform::GameObject::Create(MenuScene::kSoundManager);
  auto& soundMNG = sound.AddComponent<SoundMNG>();
  const std::pair<const char*, SoundMNG::Source SoundMNG::*> sources[] = {
      {"playerBebidas", &SoundMNG::playerBebidas},
      {"playerMenu", &SoundMNG::playerMenu},
      {"playerPartido", &SoundMNG::playerPartido},
      {"playerPartidoExtras", &SoundMNG::playerPartidoExtras},
      {"playerPartidoJugadas", &SoundMNG::playerPartidoJugadas},
      {"playerTienda", &SoundMNG::playerTienda},
      {"playerPartidoJugadores", &SoundMNG::playerPartidoJugadores},
      {"playerPostPartido", &SoundMNG::playerPostPartido},
  };
  for (const auto& [name, field] : sources) {
    soundMNG.*field = &sound.CreateChild(name).AddComponent<platform::AudioSource>();
  }
  soundMNG.playerMenu->Clip(platform::AudioClips::Current().Get("MenuMusic"));
  soundMNG.playerMenu->Loop(true);

  // The match panel and the shop's coins panel belong to their screens; these stand in for them
  // until those screens are laid out.
  platform::GameObject& match = main.CreateChild("Panel_Partido");
  match.AddComponent<platform::UIPanel>();
  match.SetActive(false);
  platform::GameObject& shopCoins = main.CreateChild("Panel_MonedasTienda");
  shopCoins.AddComponent<platform::UIPanel>();
  shopCoins.CreateChild("Label_Coins").AddComponent<platform::UILabel>();
  shopCoins.SetActive(false);
}

void AddPlayerMNG(platform::Scene& scene) {
  platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers);
  if (!managers) return;
  auto& player = managers->AddComponent<PlayerMNG>();
  player.StartOrder(ManagerStartOrder::PlayerMNG);
  player.oAnchor = SceneContributions::Path(scene, MenuScene::kMainAnchor);
  player.oAnchor2 = SceneContributions::Path(scene, MenuScene::kPopupAnchor);
  player.oPanelPartido = SceneContributions::Path(scene, "UI Root/Camera/Anchor/Panel_Partido");
  player.oPanelMonedasTienda = SceneContributions::Path(scene, "UI Root/Camera/Anchor/Panel_MonedasTienda");
}

// The world database reads the player's team, so it starts after the player record.
void AddData(platform::Scene& scene) {
  platform::GameObject* managers = SceneContributions::Root(scene, MenuScene::kManagers);
  if (!managers) return;
  managers->AddComponent<Data>().StartOrder(ManagerStartOrder::Data);
}

}  // namespace

void AddFoundationScenes(SceneContributions& contributions) {
  contributions.Add(kFirstScene, 0, BuildIntroLoader);
  contributions.Add(SplashLoader::nameGeneratorScene, 0, BuildNameGen);
  contributions.Add(MenuScene::kName, MenuScene::kSkeletonOrder, BuildMenuSkeleton);
  contributions.Add(MenuScene::kName, MenuScene::kManagersOrder, AddPlayerMNG);
  contributions.Add(MenuScene::kName, MenuScene::kManagersOrder, AddData);
}

}  // namespace brivantix
