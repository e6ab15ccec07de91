#pragma once
// A line through a list of points (an aiming guide, a pass arrow): a flat ribbon turned to each
// camera, its width and colour going from the start values at the first point to the end values at
// the last by the distance along it. The points are in the world, or in the object's frame when
// useWorldSpace is off; a loop joins the last point back to the first. Fewer than two draw nothing.

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Billboards.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class ComponentType;

class LineRenderer final : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool additive = false;

  const std::vector<Vector3>& Positions() const { return positions_; }
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
  }
  // False, changing nothing, for an index outside the list.
  bool SetPosition(int index, const Vector3& position);

  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<LineRenderer>& type);

 private:
  std::vector<Vector3> positions_;
  std::vector<RibbonPoint> points_;
  FacingMesh facing_;
};

}  // namespace platform
