/*
 * Tests how the UI system routes pointer input, picks what is drawn and maps the screen to the
 * canvas. Boxes built by the fixture carry a handler that writes its events to one shared log, so
 * a test reads the order of events across several objects from a single list. Taps and swipes come
 * from the test world; where a test moves a clip by hand, it lays out again before the next tap.
 * Selection lasts from one gesture to the next, which shapes the logs of later taps in the same
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Writes the pointer events it gets to a shared log.
class PointerLog : public Component, public PointerHandler {
 public:
  // The log is kept by reference and must outlive the component.
  PointerLog(std::vector<std::string>& log, bool takesDrags = false) : log_(log), takesDrags_(takesDrags) {}

  void OnPointerPress(bool pressed) override { Note(pressed ? "press" : "release"); }
  void OnPointerClick() override { Note("click"); }
  // Returning false passes the drag on to a parent. A refused drag is not logged, so the log shows
  // just the handler that took it.
  bool OnPointerDrag(Vector2) override {
    if (takesDrags_) Note("drag");
    return takesDrags_;
  }
  void OnPointerSelect(bool selected) override { Note(selected ? "select" : "deselect"); }

 private:
  void Note(const char* what) { log_.push_back(GetGameObject().Name() + ":" + what); }
  std::vector<std::string>& log_;
  bool takesDrags_;
};

class UISystemTest : public ::testing::Test {
 protected:
  // A widget with a click area, centred at `at`.
  GameObject& Box(GameObject& parent, std::string name, Vector2 at, int depth = 0,
                  Vector2 size = {100, 100}) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().LocalPosition({at.x, at.y, 0});
    auto& widget = object.AddComponent<UIWidget>();
    widget.Size(size.x, size.y);
    widget.Depth(depth);
    object.AddComponent<UIHitBox>();
    object.AddComponent<PointerLog>(log);
    return object;
  }

  // Declared ahead of the world so that it is destroyed after the components that refer to it.
  std::vector<std::string> log;
  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
};

TEST_F(UISystemTest, TheTopMostBoxTakesTheTapByCameraThenPanelThenWidgetDepth) {
  Box(anchor, "low", {0, 0}, 5);
  Box(anchor, "high", {0, 0}, 6);
  world.TapAt({0, 0});
  // A tap on something not yet selected gives four events in this order, with the selection ahead
  // of the press.
  EXPECT_THAT(log, ElementsAre("high:select", "high:press", "high:release", "high:click"));

  log.clear();
  GameObject& panel = anchor.CreateChild("panel");
  panel.AddComponent<UIPanel>().Depth(1);
  Box(panel, "inPanel", {0, 0}, -100);
  world.TapAt({0, 0});
  // Entry 2 is the press because the old box's deselect and the new box's select come first.
  EXPECT_EQ(log.at(2), "inPanel:press") << "a deeper panel beats any widget depth below it";

  log.clear();
  GameObject& popups = UIRoot::Create("2UI_Popups", 1);
  // The pop-up spans -10 to 90 across, so it lies over the centre of the box in the panel, which
  // is at 0.
  Box(popups, "popup", {40, 0}, -100);
  EXPECT_TRUE(world.Tap("2UI_Popups/Camera/Anchor/popup"));
  EXPECT_EQ(log.at(2), "popup:press") << "a deeper camera draws, and takes taps, on top";
  EXPECT_FALSE(world.Tap("UI Root/Camera/Anchor/panel/inPanel")) << "covered by the pop-up";
}

TEST_F(UISystemTest, NoTapsWhileTheCameraIsOffTheBoxIsOffOrThePanelIsFadedOut) {
  GameObject& box = Box(anchor, "button", {0, 0});
  world.Frame();
  GameObject& camera = *world.GetEngine().Find("UI Root/Camera");
  // The camera, the box and the panel are switched off one at a time, and the first two are
  // restored before the next step, so each is tested alone. The log is checked once, after the
  // last of them.
  camera.GetComponent<UICamera>()->Enabled(false);
  EXPECT_FALSE(world.Tap("UI Root/Camera/Anchor/button"));
  world.TapAt({0, 0});
  camera.GetComponent<UICamera>()->Enabled(true);

  box.GetComponent<UIHitBox>()->Enabled(false);
  world.TapAt({0, 0});
  box.GetComponent<UIHitBox>()->Enabled(true);

  auto& panel = anchor.AddComponent<UIPanel>();
  panel.Alpha(0.0f);
  world.TapAt({0, 0});
  EXPECT_TRUE(log.empty());
  // Partly faded is still shown, and so still takes taps.
  panel.Alpha(0.5f);
  EXPECT_TRUE(world.Tap("UI Root/Camera/Anchor/button"));
  EXPECT_THAT(log, ElementsAre("button:select", "button:press", "button:release", "button:click"));
}

TEST_F(UISystemTest, APressThatEndsOffTheBoxIsNoClick) {
  Box(anchor, "button", {0, 0});
  world.Swipe({0, 0}, {300, 0}, 3);
  // The box ends at x = 50 and the pointer lifts at 300. The release still goes to the box that
  // was pressed.
  EXPECT_THAT(log, ElementsAre("button:select", "button:press", "button:release"));
}

TEST_F(UISystemTest, DragsClimbToTheFirstParentThatTakesThemAndCancelTheClick) {
  GameObject& list = anchor.CreateChild("list");
  // The list has no widget or hit box of its own; drags reach it only by climbing from the row.
  list.AddComponent<PointerLog>(log, true);
  Box(list, "row", {0, 0});
  world.Swipe({0, 0}, {0, 30}, 3);
  // Three drag steps give three drags on the list. The row keeps its press and gets the release,
  // but no click follows.
  EXPECT_THAT(log,
              ElementsAre("row:select", "row:press", "list:drag", "list:drag", "list:drag", "row:release"));

  log.clear();
  world.Swipe({0, 0}, {0, 4}, 2);  // within the drag threshold: still a click
  // No select here, as the row is still selected from the first swipe.
  EXPECT_THAT(log, ElementsAre("row:press", "row:release", "row:click"));
}

TEST_F(UISystemTest, ClippingHidesAndProtectsWhatLiesOutside) {
  GameObject& view = anchor.CreateChild("view");
  view.AddComponent<UIPanel>().Clip({0, 0}, {200, 200});
  // The window runs from -100 to 100 both ways; this box lies wholly within it, and the next, from
  // 250 to 350 in height, wholly above.
  Box(view, "inside", {0, 0});
  Box(view, "outside", {0, 300});
  Box(view, "straddling", {0, 120});  // half of it shows
  world.Frame();
  EXPECT_TRUE(world.Tap("view/inside"));
  EXPECT_FALSE(world.Tap("view/outside"));
  EXPECT_TRUE(world.Tap("view/straddling"));
  EXPECT_EQ(log.back(), "straddling:click");

  // The window now covers 200 to 400 in height, which takes in the box at 300.
  view.GetComponent<UIPanel>()->ClipOffset({0, 300});
  world.Ui().Layout();
  EXPECT_TRUE(world.Tap("view/outside")) << "the clip moved over it";
}

TEST_F(UISystemTest, SelectionMovesToTheLastPressedObject) {
  Box(anchor, "a", {-200, 0});
  Box(anchor, "b", {200, 0});
  world.TapAt({-200, 0});
  world.TapAt({200, 0});
  world.TapAt({0, 300});  // nothing there
  // The old object is deselected before the new one is selected, and a tap on empty space clears
  // the selection.
  EXPECT_THAT(log, ElementsAre("a:select", "a:press", "a:release", "a:click", "a:deselect", "b:select",
                               "b:press", "b:release", "b:click", "b:deselect"));
  EXPECT_EQ(world.Ui().Selected(), nullptr);
}

TEST_F(UISystemTest, TheCanvasKeepsItsAspectInAnyWindow) {
  UISystem& ui = world.Ui();
  ui.ScreenSize(1920, 1080);
  EXPECT_TRUE(math::Approximately(ui.ScreenToCanvas({960, 540}), Vector2(0, 0)));
  // The canvas is 1280 x 720 with its origin in the middle. At 1920 x 1080 the scale is 1.5, so
  // the corner is 960 / 1.5 = 640 and 540 / 1.5 = 360.
  EXPECT_TRUE(math::Approximately(ui.ScreenToCanvas({1920, 1080}), Vector2(640, 360)));
  ui.ScreenSize(1000, 1000);  // bars above and below
  EXPECT_TRUE(math::Approximately(ui.ScreenToCanvas({1000, 500}), Vector2(640, 0)));
  // The width limits the scale to 1000 / 1280 = 0.78125, so the canvas top lands at 500 + 281.25 =
  // 781.25 on the screen.
  EXPECT_TRUE(math::Approximately(ui.CanvasToScreen({0, 360}), Vector2(500, 500 + 360 * 1000.0f / 1280.0f)));
  ui.ScreenSize(0, -5);
  EXPECT_GT(ui.Scale(), 0.0f) << "a degenerate window never divides by zero";
}

TEST_F(UISystemTest, TheDrawListIsInDrawOrderAndSkipsWhatIsNotShown) {
  GameObject& a = Box(anchor, "a", {0, 0}, 2);
  GameObject& b = Box(anchor, "b", {0, 0}, 1);
  GameObject& hidden = Box(anchor, "hidden", {0, 0}, 3);
  hidden.GetComponent<UIWidget>()->Alpha(0.0f);
  GameObject& off = Box(anchor, "off", {0, 0}, 4);
  off.SetActive(false);
  world.Frame();
  std::vector<UIWidget*> shown;
  for (const auto& widget : world.Ui().DrawList()) shown.push_back(widget.Get());
  // Lower depth is drawn first, so b at depth 1 comes before a at depth 2 although it was created
  // later. Zero alpha and an inactive object both keep a widget off the list.
  EXPECT_THAT(shown, ElementsAre(b.GetComponent<UIWidget>(), a.GetComponent<UIWidget>()));
}

TEST_F(UISystemTest, TheBackKeyIsSeenInOneFrame) {
  struct BackReader : Component {
    int seen = 0;
    void OnUpdate() override { seen += platform::Input::Current().BackPressed() ? 1 : 0; }
  };
  auto& reader = anchor.AddComponent<BackReader>();
  world.PressBack();
  world.Frame();
  // The count rises in every update that reads the key as pressed, so 1 means the press was
  // neither missed nor seen twice.
  EXPECT_EQ(reader.seen, 1);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(TestWorldProbe, ReadsTheTextALabelShows) {
  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
  // The bracketed colour codes are markup and are not part of the text shown.
  anchor.CreateChild("Label_Coins").AddComponent<UILabel>().Text("[ffcc00]1,250[-] coins");
  EXPECT_EQ(world.ShownText("UI Root/Camera/Anchor/Label_Coins"), "1,250 coins");
  EXPECT_EQ(world.ShownText("UI Root/Camera/Anchor/Missing"), "");
}

}  // namespace
}  // namespace platform::testing
