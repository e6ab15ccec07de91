/*
 * Drives buttons with simulated taps, touches and mouse moves, and checks which one reacts, how it
 * looks and which actions run. The fixture assembles buttons under one UI root, and their actions
 * write into a shared click log that the tests compare in order. Input goes in through the test
 * world's tap helpers or is queued on its input object, and queued input needs a frame before the
 * button's state can be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestWorld.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using State = UIButton::State;

class UIButtonTest : public ::testing::Test {
 protected:
  // A 100 x 100 sprite button at `at` that notes its clicks by name.
  UIButton& Button(GameObject& parent, const std::string& name, Vector2 at = {0, 0}, int depth = 0) {
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().LocalPosition({at.x, at.y, 0});
    object.AddComponent<UISprite>().Depth(depth);
    object.AddComponent<UIHitBox>();
    auto& button = object.AddComponent<UIButton>();
    // The name is captured by value, because the action runs long after the reference parameter
    // has gone out of scope.
    button.AddAction([this, name] { clicks.push_back(name); });
    return button;
  }

  std::vector<std::string> clicks;
  TestWorld world;
  // Members are initialised in declaration order, so the root must stay below the world it is
  // created in.
  GameObject& anchor = UIRoot::Create("UI Root");
};

TEST_F(UIButtonTest, TheTopMostButtonTakesTheTap) {
  Button(anchor, "under", {0, 0}, 3);
  Button(anchor, "over", {30, 0}, 4);
  GameObject& panel = anchor.CreateChild("panel");
  panel.AddComponent<UIPanel>().Depth(1);
  // Panel depth counts before widget depth: -5 inside the panel of depth 1 beats 50 outside it,
  // although the two buttons overlap from x -250 to -180.
  Button(panel, "inPanel", {-200, 0}, -5);
  Button(anchor, "besidePanel", {-230, 0}, 50);

  EXPECT_FALSE(world.Tap("UI Root/Camera/Anchor/under")) << "its middle lies under 'over'";
  // At -40 the tap meets 'under' alone, which spans -50 to 50 while 'over' starts at -20. The
  // refused tap before it must log nothing, or 'over' would come first in the list.
  world.TapAt({-40, 0});
  EXPECT_TRUE(world.Tap("UI Root/Camera/Anchor/over"));
  EXPECT_TRUE(world.Tap("panel/inPanel"));
  world.TapAt({-260, 0});  // only 'besidePanel' reaches this far
  EXPECT_THAT(clicks, ElementsAre("under", "over", "inPanel", "besidePanel"));
}

TEST_F(UIButtonTest, APressThatEndsOffTheButtonIsNoClickAndTheLookFollowsThePress) {
  UIButton& button = Button(anchor, "play");
  auto& sprite = *button.GetGameObject().GetComponent<UISprite>();
  // Tint and sprite are set after the button was attached, so the button must not fix its normal
  // look at that moment.
  sprite.Tint({0.2f, 0.4f, 1.0f, 1.0f});
  sprite.SpriteName("BotonAzul");
  button.StateColor(State::Pressed, Color::Red());
  button.StateSprite(State::Pressed, "BotonRojo");

  const int touch = 99;
  world.GetInput().QueueTouchDown(touch, world.Ui().CanvasToScreen({0, 0}));
  world.Frame();
  EXPECT_EQ(button.CurrentState(), State::Pressed);
  EXPECT_EQ(sprite.Tint(), Color::Red());
  EXPECT_EQ(sprite.SpriteName(), "BotonRojo");
  // The button ends at x 50, so the finger is well outside it for both the move and the release.
  world.GetInput().QueueTouchMove(touch, world.Ui().CanvasToScreen({300, 0}));
  world.Frame();
  world.GetInput().QueueTouchUp(touch, world.Ui().CanvasToScreen({300, 0}));
  world.Frame();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(button.CurrentState(), State::Normal);
  EXPECT_EQ(sprite.Tint(), Color(0.2f, 0.4f, 1.0f, 1.0f)) << "back to the colour it was designed with";
  EXPECT_EQ(sprite.SpriteName(), "BotonAzul");

  world.GetInput().QueueMouseMove(world.Ui().CanvasToScreen({10, 10}));
  world.Frame();
  EXPECT_EQ(button.CurrentState(), State::Hover);
}

TEST_F(UIButtonTest, ADisabledButtonTakesNoClicksAndLooksDisabled) {
  UIButton& button = Button(anchor, "buy");
  button.StateColor(State::Disabled, Color::Gray());
  button.Interactable(false);
  // The tap still reaches the disabled button's object, but no action runs. Click() called from
  // code is refused in the same way.
  EXPECT_TRUE(world.Tap("buy"));
  button.Click();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(button.GetGameObject().GetComponent<UISprite>()->Tint(), Color::Gray());

  button.Interactable(true);
  EXPECT_EQ(button.GetGameObject().GetComponent<UISprite>()->Tint(), Color::White());
  EXPECT_TRUE(world.Tap("buy"));
  EXPECT_THAT(clicks, ElementsAre("buy"));
}

TEST_F(UIButtonTest, ActionsRunInOrderFromACopySoTheyMayRebuildTheList) {
  UIButton& button = Button(anchor, "next");
  button.ClearActions();
  std::vector<std::string> ran;
  // This action empties the list it is being run from. Since the tap works on a copy, 'second'
  // still runs in that tap and 'refilled' waits for the next one.
  button.AddAction([&] {
    ran.push_back("first");
    button.ClearActions();
    button.AddAction([&] { ran.push_back("refilled"); });
  });
  button.AddAction([&] { ran.push_back("second"); });
  button.InsertFirst([&] { ran.push_back("zeroth"); });
  EXPECT_EQ(button.ActionCount(), 3u);

  world.Tap("next");
  EXPECT_THAT(ran, ElementsAre("zeroth", "first", "second")) << "the list as it was when the tap came";
  world.Tap("next");
  EXPECT_THAT(ran, ElementsAre("zeroth", "first", "second", "refilled"));

  GameObject& screen = world.GetEngine().CreateObject("screen");
  // SetAction replaces the list, so 'refilled' goes. With 'free' added there are two actions, and
  // one is left after the owner's destruction.
  button.SetAction(screen, [&] { ran.push_back("owned"); });
  button.AddAction([&] { ran.push_back("free"); });
  Destroy(screen);
  world.Frame();
  EXPECT_EQ(button.ActionCount(), 1u) << "an action dies with its owner";
  ran.clear();
  world.Tap("next");
  EXPECT_THAT(ran, ElementsAre("free"));
}

}  // namespace
}  // namespace platform::testing
