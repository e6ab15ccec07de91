/*
 * Rebuilds a ribbon from the list of points whenever it is submitted. Submit walks the points
 * twice: the first pass places them in the world and adds up the distance, the second turns that
 * distance into a fraction which sets width and colour. The finished points then go to the facing
 * mesh, which queues them with the blended item made here.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace platform {

bool LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= PositionCount()) return false;
  positions_[static_cast<std::size_t>(index)] = position;
  return true;
}

void LineRenderer::Submit(RenderQueue& queue) {
  if (positions_.size() < 2) return;
  const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
  points_.clear();
  Vector3 middle = Vector3::Zero();
  float length = 0.0f;
  // A loop takes one more step, and the modulo below brings it back to the first point: three
  // positions give the indices 0, 1, 2, 0.
  const std::size_t count = positions_.size() + (loop ? 1 : 0);
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& position = positions_[i % positions_.size()];
    RibbonPoint point;
    point.position = useWorldSpace ? position : toWorld.MultiplyPoint3x4(position);
    if (i > 0) length += Vector3::Distance(points_.back().position, point.position);
    // The distance so far, until the whole length is known.
    point.u = length;
    // The repeated point of a loop is left out, or the average would lean towards it.
    if (i < positions_.size()) middle += point.position;
    points_.push_back(point);
  }
  for (std::size_t i = 0; i < points_.size(); ++i) {
    RibbonPoint& point = points_[i];
    // Points at distances 0, 3 and 4 get 0, 0.75 and 1, so widths from 0.1 to 0.5 give 0.4 at the
    // second. When all the points coincide the length is zero, and the index spreads the values
    // instead; there are at least two points here, so that divisor is not zero.
    const float t =
        length > 0.0f ? point.u / length : static_cast<float>(i) / static_cast<float>(points_.size() - 1);
    point.u = t;
    point.width = startWidth + (endWidth - startWidth) * t;
    point.color = Color::Lerp(startColor, endColor, t);
  }
  facing_.Begin();
  facing_.AddRibbon(points_, queue.Pass().position, loop);
  DrawItem item;
  item.material = DrawnMaterial();
  item.twoSided = true;
  item.transparent = true;
  item.additive = additive;
  facing_.Submit(queue, item, middle * (1.0f / static_cast<float>(positions_.size())));
}

void LineRenderer::Describe(ComponentType<LineRenderer>& type) {
  type.Inherit<Renderer>()
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("additive", &LineRenderer::additive);
}

}  // namespace platform
