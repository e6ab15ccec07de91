/*
 * Checks where a grid puts its children and when it does so. The fixture uses cells of 100 by 50
 * and turns the children's local positions into short strings, so a whole layout is compared at
 * once. One test calls Reposition for an immediate layout, while the other leaves the work to the
 * frame, as a menu that swaps its rows would.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAreArray;

class UIGridTest : public ::testing::Test {
 protected:
  UIGridTest() {
    grid.CellWidth(100);
    grid.CellHeight(50);
  }

  // "name@x,y" for each child, in child order.
  std::vector<std::string> Places() const {
    std::vector<std::string> places;
    for (const GameObject* child : grid.GetGameObject().Children()) {
      // A destroyed child stays in the child list until a later frame removes it, so it is skipped
      // here.
      if (child->IsBeingDestroyed()) continue;
      const Vector3& p = child->GetTransform().LocalPosition();
      places.push_back(child->Name() + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                       std::to_string(static_cast<int>(p.y)));
    }
    return places;
  }

  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
  UIGrid& grid = anchor.CreateChild("grid").AddComponent<UIGrid>();
};

TEST_F(UIGridTest, CellsGoAlongALineThenOnToTheNext) {
  using Arrangement = UIGrid::Arrangement;
  using Sorting = UIGrid::Sorting;
  for (const char* name : {"d", "b", "e", "a", "c"}) grid.GetGameObject().CreateChild(name);
  struct Case {
    Arrangement arrangement;
    int maxPerLine;
    Sorting sorting;
    std::vector<std::string> places;
  };
  // Lines grow to the right and downwards, with y falling. With two per line, the fifth child
  // (index 4) opens the third line: (0,-100) when horizontal, (200,0) when vertical. A limit of 0
  // puts them all on one line. Sorting changes the cells but not the child order, so 'd' is still
  // listed first although it gets the fourth cell, at -150.
  const std::vector<Case> cases = {
      {Arrangement::Horizontal, 2, Sorting::None, {"d@0,0", "b@100,0", "e@0,-50", "a@100,-50", "c@0,-100"}},
      {Arrangement::Vertical, 2, Sorting::None, {"d@0,0", "b@0,-50", "e@100,0", "a@100,-50", "c@200,0"}},
      {Arrangement::Horizontal, 0, Sorting::None, {"d@0,0", "b@100,0", "e@200,0", "a@300,0", "c@400,0"}},
      {Arrangement::Vertical,
       0,
       Sorting::Alphabetic,
       {"d@0,-150", "b@0,-50", "e@0,-200", "a@0,0", "c@0,-100"}},
  };
  for (const Case& c : cases) {
    grid.Arrange(c.arrangement);
    grid.MaxPerLine(c.maxPerLine);
    grid.SortBy(c.sorting);
    grid.Reposition();
    EXPECT_THAT(Places(), ElementsAreArray(c.places));
  }

  grid.Arrange(Arrangement::Horizontal);
  grid.SortBy(Sorting::None);
  // 'b' keeps (0,-50) from the last case above, and 'e' moves up into the second cell at (100,0).
  grid.GetGameObject().FindChild("b")->SetActive(false);
  grid.Reposition();
  EXPECT_THAT(Places(), ElementsAreArray({"d@0,0", "b@0,-50", "e@100,0", "a@200,0", "c@300,0"}))
      << "an inactive child takes no cell and stays where it was";
}

TEST_F(UIGridTest, RowsReplacedInOneFrameArePlacedTogetherAtTheLateUpdate) {
  Resources::Current().RegisterTemplate("Row", [](GameObject& row) { row.AddComponent<UIWidget>(); });
  grid.Arrange(UIGrid::Arrangement::Vertical);
  std::vector<GameObject*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Resources::Current().Instantiate("Row", &grid.GetGameObject()));
  world.Frame();
  EXPECT_THAT(Places(), ElementsAreArray({"Row@0,0", "Row@0,-50", "Row@0,-100"})) << "placed when it starts";

  // A list rebuilt by a menu: the old rows go, a new set comes from the template.
  for (GameObject* row : rows) Destroy(*row);
  // The old rows are marked for destruction but not yet gone, so both sets hang under the grid
  // while the new one is built.
  for (int i = 0; i < 2; ++i) {
    GameObject* row = Resources::Current().Instantiate("Row", &grid.GetGameObject());
    row->Name("New" + std::to_string(i));
    row->GetTransform().LocalPosition({500, 500, 0});
    // This only requests a layout, so calling it once per row is harmless: the rows stay at
    // (500,500) until the frame runs.
    grid.RepositionNow();
  }
  EXPECT_THAT(Places(), ElementsAreArray({"New0@500,500", "New1@500,500"})) << "nothing moves before";
  world.Frame();
  EXPECT_EQ(grid.GetGameObject().ChildCount(), 2u);
  // New0 gets the first cell, which shows that the three destroyed rows no longer take up space.
  EXPECT_THAT(Places(), ElementsAreArray({"New0@0,0", "New1@0,-50"}));
}

}  // namespace
}  // namespace platform::testing
