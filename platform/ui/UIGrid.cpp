/*
 * Places the children of the grid's object by their index among those that count. Reposition
 * gathers and optionally sorts them, then turns each index into a cell; it runs at start, on a
 * direct call, or in the late update after a request set the pending flag. Changing a setting
 * moves nothing by itself.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace platform {

void UIGrid::Reposition() {
  pending_ = false;
  std::vector<GameObject*> cells;
  for (GameObject* child : GetGameObject().Children()) {
    if (child->IsBeingDestroyed()) continue;
    if (hideInactive_ && !child->ActiveSelf()) continue;
    cells.push_back(child);
  }
  if (sorting_ == Sorting::Alphabetic) {
    std::stable_sort(cells.begin(), cells.end(),
                     [](const GameObject* a, const GameObject* b) { return a->Name() < b->Name(); });
  }
  // With no limit, one more than the cell count keeps every index on the first line and the
  // divisor above zero.
  const std::size_t perLine = maxPerLine_ > 0 ? static_cast<std::size_t>(maxPerLine_) : cells.size() + 1;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Index 5 at 3 per line is along 2, across 1: with 200 by 200 cells, (400, -200) horizontally
    // and (200, -400) vertically.
    const auto along = static_cast<float>(i % perLine);
    const auto across = static_cast<float>(i / perLine);
    Transform& transform = cells[i]->GetTransform();
    const float z = transform.LocalPosition().z;
    if (arrangement_ == Arrangement::Horizontal) {
      transform.LocalPosition({along * cellWidth_, -across * cellHeight_, z});
    } else {
      transform.LocalPosition({across * cellWidth_, -along * cellHeight_, z});
    }
  }
}

void UIGrid::OnLateUpdate() {
  if (pending_) Reposition();
}

void UIGrid::Describe(ComponentType<UIGrid>& type) {
  type.Field("cellWidth", &UIGrid::cellWidth_)
      .Field("cellHeight", &UIGrid::cellHeight_)
      .Property<int>(
          "maxPerLine", [](const UIGrid& grid) { return grid.MaxPerLine(); },
          [](UIGrid& grid, int count) { grid.MaxPerLine(count); })
      .Enum("arrangement", &UIGrid::arrangement_,
            {{"Horizontal", Arrangement::Horizontal}, {"Vertical", Arrangement::Vertical}})
      .Enum("sorting", &UIGrid::sorting_, {{"None", Sorting::None}, {"Alphabetic", Sorting::Alphabetic}})
      .Field("hideInactive", &UIGrid::hideInactive_);
}

}  // namespace platform
