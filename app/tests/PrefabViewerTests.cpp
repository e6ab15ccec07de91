// The prefab viewer's scene: the prefab alone where the game's screens sit, over its backdrop.

#include <gtest/gtest.h>

#include "app/PrefabViewer.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace brivantix {
namespace {

TEST(PrefabViewer, ShowsThePrefabUnderTheInterfaceRootAndNothingOfTheGame) {
  platform::testing::TestWorld world;
  // The prefab is registered in code, so the test needs no shipped screen.
  world.GetStorage().Assets().RegisterTemplate("Screens/Test/Panel_Test", [](platform::GameObject& root) {
    root.AddComponent<platform::UILabel>().Text("Hola");
  });
  // The viewer is given the scene list and has to exist before its scene is loaded by name.
  PrefabViewer viewer(world.GetEngine().Scenes(), "Screens/Test/Panel_Test");
  ASSERT_TRUE(world.LoadScene(PrefabViewer::kScene, false));
  world.Frame();

  EXPECT_FALSE(viewer.Missing());
  // The object takes the last part of the prefab's path as its name and hangs under the anchor.
  EXPECT_EQ(world.ShownText("UI Root/Camera/Anchor/Panel_Test"), "Hola");
  EXPECT_EQ(world.GetEngine().Find("Managers"), nullptr);
  const auto& drawn = world.Ui().DrawList();
  // Just the backdrop and the prefab's label are drawn.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(dynamic_cast<platform::UISprite*>(drawn.front().Get()), nullptr) << "the backdrop goes first";
}

TEST(PrefabViewer, SaysSoWhenThereIsNoSuchPrefab) {
  platform::testing::TestWorld world;
  PrefabViewer viewer(world.GetEngine().Scenes(), "Screens/Nope");
  EXPECT_FALSE(viewer.Missing()) << "nothing is known before the scene loads";
  // A missing prefab does not stop the scene from loading; only Missing() tells, and only from
  // here on.
  ASSERT_TRUE(world.LoadScene(PrefabViewer::kScene, false));
  EXPECT_TRUE(viewer.Missing());
}

}  // namespace
}  // namespace brivantix
