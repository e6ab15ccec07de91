/*
 * Checks how a progress bar cleans, stores and shows its value, first on the bare bar and then as
 * a slider under a simulated pointer. Values set in code must come out clamped and snapped, raise
 * the change event and resize or fill the foreground. The slider test sends taps and swipes
 * through the test world, so hit testing, drag handling and layout take part too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/testing/TestWorld.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

class UIProgressBarTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the world exists before the root is created.
  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
};

TEST_F(UIProgressBarTest, ValuesAreClampedAndSnappedToTheSteps) {
  struct Case {
    int steps;
    float value;
    float expected;
  };
  // With n steps, from 2 up, the stops lie 1/(n-1) apart. For 5 steps 0.3 * 4 = 1.2 rounds to 1,
  // giving 0.25. Below 2 steps the value is only clamped, and NaN becomes 0.
  const std::vector<Case> cases = {
      {0, 0.3f, 0.3f},  {0, -1.0f, 0.0f}, {0, 2.0f, 1.0f},  {0, std::nanf(""), 0.0f}, {0, INFINITY, 1.0f},
      {5, 0.3f, 0.25f}, {5, 0.4f, 0.5f},  {2, 0.49f, 0.0f}, {2, 0.51f, 1.0f},         {1, 0.3f, 0.3f},
      {-3, 0.3f, 0.3f}, {3, 0.8f, 1.0f},  {3, 0.26f, 0.5f},
  };
  auto& bar = anchor.AddComponent<UIProgressBar>();
  for (const Case& c : cases) {
    // Snapping goes off first so that 0.123 is stored as it is; no case then starts from the
    // result of the one before.
    bar.Steps(0);
    bar.Value(0.123f);
    bar.Steps(c.steps);
    bar.Value(c.value);
    EXPECT_FLOAT_EQ(bar.Value(), c.expected) << c.steps << " steps, " << c.value;
  }

  bar.Steps(0);
  bar.Value(0.0f);
  std::vector<float> raised;
  bar.Changed.Subscribe([&](float value) { raised.push_back(value); });
  bar.Value(0.5f);
  bar.Value(0.5f);
  bar.Value(0.7f);
  bar.Steps(2);  // re-snaps what is there
  // The repeated 0.5 raises nothing, while the change of steps moves 0.7 to 1 and does raise.
  EXPECT_THAT(raised, ElementsAre(0.5f, 0.7f, 1.0f));
}

TEST_F(UIProgressBarTest, TheForegroundShowsTheValue) {
  auto& bar = anchor.AddComponent<UIProgressBar>();
  auto& filled = anchor.CreateChild("filled").AddComponent<UISprite>();
  filled.SpriteType(UISprite::Type::Filled);
  bar.Foreground(&filled);
  bar.Value(0.4f);
  EXPECT_FLOAT_EQ(filled.FillAmount(), 0.4f);
  EXPECT_EQ(filled.Width(), 100) << "a filled sprite keeps its size";

  auto& stretched = anchor.CreateChild("stretched").AddComponent<UISprite>();
  stretched.Size(300, 20);
  bar.Foreground(&stretched);
  // The new foreground takes the current value at once: 0.4 of its own 300.
  EXPECT_FLOAT_EQ(stretched.Width(), 120);
  bar.Value(1.0f);
  // The full size is remembered from when the sprite was assigned, so 1 gives 300 again and not
  // the shrunken 120.
  EXPECT_FLOAT_EQ(stretched.Width(), 300);
  bar.Direction(UIProgressBar::Orientation::Vertical);
  bar.Value(0.5f);
  EXPECT_FLOAT_EQ(stretched.Height(), 10);

  Destroy(stretched.GetGameObject());
  // The frame lets the destruction take effect before the bar is used again.
  world.Frame();
  bar.Value(0.1f);  // the foreground is gone; nothing to show it on
  EXPECT_EQ(bar.Foreground(), nullptr);
}

TEST_F(UIProgressBarTest, ASliderFollowsThePointerAlongItsRectAndKeepsTheDrag) {
  // In a scroll view, to show the slider takes the drag rather than letting the list move.
  GameObject& list = anchor.CreateChild("list");
  list.AddComponent<UIPanel>().Clip({0, 0}, {600, 400});
  auto& view = list.AddComponent<UIScrollView>();
  view.Moves(UIScrollView::Movement::Horizontal);
  GameObject& object = list.CreateChild("volume");
  object.AddComponent<UIWidget>().Size(200, 20);
  object.AddComponent<UIHitBox>();
  auto& slider = object.AddComponent<UISlider>();
  auto& fill = object.CreateChild("fill").AddComponent<UIWidget>();
  fill.Size(200, 20);
  // Pivoted on its left edge at x = -100, the fill grows rightwards from the slider's left end.
  fill.Pivot({0, 0.5f});
  fill.GetTransform().LocalPosition({-100, 0, 0});
  slider.Foreground(&fill);
  world.Frame();

  world.TapAt({-50, 0});
  // The rect runs from -100 to 100, so -50 is 50 / 200 of the way along.
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  EXPECT_FLOAT_EQ(fill.Width(), 50);

  world.Swipe({-50, 0}, {30, 0}, 8);
  EXPECT_FLOAT_EQ(slider.Value(), 0.65f);
  EXPECT_EQ(list.GetTransform().LocalPosition().x, 0) << "the list did not scroll";
  world.Swipe({0, 0}, {500, 0}, 5);
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << "past the end stays at the end";

  slider.Direction(UIProgressBar::Orientation::Vertical);
  object.GetComponent<UIWidget>()->Size(20, 200);
  slider.Steps(5);
  // 135 / 200 = 0.675, and 0.675 * 4 = 2.7 rounds to the third of the four intervals.
  world.TapAt({0, 35});  // 0.675 of the way up, snapped
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

}  // namespace
}  // namespace platform::testing
