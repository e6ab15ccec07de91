/*
 * Drives a vertical scroll view with simulated swipes and taps, and checks both where the content
 * sits and which rows can be reached. The content moves with the view's transform while the
 * panel's clip offset moves the opposite way, which keeps the window still on screen. Drags may
 * pass an edge, after which frames must run for the spring to bring the content home.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/testing/TestWorld.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// A 300 x 200 window on ten 50-high tappable rows; the first row's top is at the window's top.
class UIScrollViewTest : public ::testing::Test {
 protected:
  UIScrollViewTest() {
    panel.Clip({0, 0}, {300, 200});
    GameObject& rows = view.GetGameObject().CreateChild("rows");
    // Row i is centred at 75 - 50 * i, so row 0 reaches up to 100, the top of a window running
    // from -100 to 100.
    rows.GetTransform().LocalPosition({0, 75, 0});
    auto& grid = rows.AddComponent<UIGrid>();
    grid.Arrange(UIGrid::Arrangement::Vertical);
    grid.CellHeight(50);
    for (int i = 0; i < 10; ++i) {
      GameObject& row = rows.CreateChild("Row" + std::to_string(i));
      row.AddComponent<UIWidget>().Size(300, 50);
      row.AddComponent<UIHitBox>();
      row.AddComponent<UIButton>().AddAction([this, i] { clicked.push_back(i); });
    }
    world.Frame();
  }

  float Scroll() const { return view.GetTransform().LocalPosition().y; }
  bool TapRow(int i) { return world.Tap("rows/Row" + std::to_string(i)); }

  // Declared before the world and so destroyed after it, since the button actions write to this
  // list.
  std::vector<int> clicked;
  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
  UIScrollView& view = anchor.CreateChild("list").AddComponent<UIScrollView>();
  // Must follow the view, whose object it is added to.
  UIPanel& panel = view.GetGameObject().AddComponent<UIPanel>();
};

TEST_F(UIScrollViewTest, DraggingARowMovesTheContentUnderAClipThatStaysPut) {
  // Row 5 is centred at 75 - 250 = -175, under the window's lower edge at -100.
  EXPECT_FALSE(TapRow(5)) << "below the window";
  world.Swipe({0, -50}, {0, 50});
  EXPECT_TRUE(clicked.empty()) << "the row the drag began on is not clicked";
  EXPECT_FLOAT_EQ(Scroll(), 100);
  EXPECT_TRUE(math::Approximately(panel.ClipOffset(), Vector2(0, -100)));
  // The clip rect is read after a fresh layout, which takes in the moved offset.
  world.Ui().Layout();
  EXPECT_FLOAT_EQ(panel.ClipRect().yMax, 100);
  EXPECT_FLOAT_EQ(panel.ClipRect().yMin, -100);

  // Scrolled by 100, row 5 is at -75 and inside, while row 0 is at 175 and outside.
  EXPECT_TRUE(TapRow(5));
  EXPECT_FALSE(TapRow(0)) << "scrolled out at the top";
  world.Frames(30);
  EXPECT_FLOAT_EQ(Scroll(), 100) << "within the bounds nothing springs";
  EXPECT_THAT(clicked, ElementsAre(5));
}

TEST_F(UIScrollViewTest, ReleasedBeyondAnEdgeTheContentSpringsBackOverAFewFrames) {
  // Dragging down from the start pulls the first row below the window's top, so the scroll is
  // negative and must climb to 0.
  world.Swipe({0, 0}, {0, -90});
  std::vector<float> path{Scroll()};
  for (int i = 0; i < 5; ++i) {
    world.Frame();
    path.push_back(Scroll());
  }
  EXPECT_LT(path.front(), -50) << "the first step does not jump home";
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_GT(path[i], path[i - 1]) << "smooth, one way";
  world.RunFor(1.0);
  EXPECT_NEAR(Scroll(), 0, 1e-3);
  EXPECT_TRUE(math::Approximately(panel.ClipOffset(), Vector2(0, 0)));
  EXPECT_FALSE(view.IsSpringing());

  // Starts from the far end at 300, so the drag upwards overshoots it.
  view.VerticalValue(1);
  world.Swipe({0, 0}, {0, 100});  // past the last row
  world.RunFor(1.0);
  EXPECT_NEAR(Scroll(), 300, 1e-3) << "back to the last row at the bottom of the window";
}

TEST_F(UIScrollViewTest, ValuesSpanTheScrollableRange) {
  EXPECT_EQ(view.VerticalValue(), 0);
  view.VerticalValue(1);
  EXPECT_FLOAT_EQ(Scroll(), 300);  // 500 of rows in a 200 window
  EXPECT_FLOAT_EQ(view.VerticalValue(), 1);
  view.VerticalValue(0.5f);
  EXPECT_FLOAT_EQ(Scroll(), 150);
  EXPECT_FLOAT_EQ(view.VerticalValue(), 0.5f);
  // Row 4 sits at 75 - 200 + 150 = 25, in view.
  EXPECT_TRUE(TapRow(4));

  // NaN counts as 0 and takes the list back to the start.
  view.VerticalValue(std::nanf(""));
  EXPECT_FLOAT_EQ(Scroll(), 0);
  EXPECT_EQ(view.HorizontalValue(), 0) << "the rows fit the width";
  view.VerticalValue(0.7f);
  view.ResetPosition();
  EXPECT_EQ(Scroll(), 0);
  EXPECT_EQ(panel.ClipOffset(), Vector2(0, 0));
}

}  // namespace
}  // namespace platform::testing
