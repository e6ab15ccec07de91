#pragma once
// Lays its children out in cells: the first at the grid's origin, then along a line (right for
// horizontal grids, down for vertical ones) and on to the next line after MaxPerLine cells.

#include "platform/core/Component.h"

namespace platform {

template <class>
class ComponentType;

class UIGrid : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIGrid>& type);

  enum class Arrangement { Horizontal, Vertical };
  enum class Sorting { None, Alphabetic };

  float CellWidth() const { return cellWidth_; }
  void CellWidth(float width) { cellWidth_ = width; }
  float CellHeight() const { return cellHeight_; }
  void CellHeight(float height) { cellHeight_ = height; }
  // 0: everything on one line.
  int MaxPerLine() const { return maxPerLine_; }
  void MaxPerLine(int count) { maxPerLine_ = count < 0 ? 0 : count; }
  Arrangement Arrange() const { return arrangement_; }
  void Arrange(Arrangement arrangement) { arrangement_ = arrangement; }
  // Alphabetic: by object name, byte by byte ("Row10" before "Row2"); ties keep the child order.
  Sorting SortBy() const { return sorting_; }
  void SortBy(Sorting sorting) { sorting_ = sorting; }
  // Inactive children take no cell.
  bool HideInactive() const { return hideInactive_; }
  void HideInactive(bool hide) { hideInactive_ = hide; }

  // Places the children now. Children being destroyed take no cell.
  void Reposition();
  // Places them at the next late update, once however often it is asked for.
  void RepositionNow() { pending_ = true; }

 protected:
  void OnStart() override { Reposition(); }
  void OnLateUpdate() override;

 private:
  float cellWidth_ = 200.0f;
  float cellHeight_ = 200.0f;
  int maxPerLine_ = 0;
  Arrangement arrangement_ = Arrangement::Horizontal;
  Sorting sorting_ = Sorting::None;
  bool hideInactive_ = true;
  bool pending_ = false;
};

}  // namespace platform
