/*
 * Ages and samples the trail once per late update, then builds a ribbon from the samples for each
 * camera that draws it. Sampling changes samples_; Submit only reads it and rebuilds its scratch
 * points, so several cameras can draw the same trail.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void TrailRenderer::OnLateUpdate() {
  const float delta = GetEngine().Time().delta;
  for (Sample& sample : samples_) sample.age += delta;
  const float window = time;
  // Written as "not younger" so that a NaN age or time also removes the sample. A time of zero
  // removes them all.
  std::erase_if(samples_, [window](const Sample& sample) { return !(sample.age < window); });
  if (!emitting) return;
  const Vector3 head = GetTransform().Position();
  if (samples_.empty() || Vector3::Distance(samples_.back().position, head) >= minVertexDistance)
    samples_.push_back({head, 0.0f});
}

void TrailRenderer::Submit(RenderQueue& queue) {
  const Vector3 head = GetTransform().Position();
  points_.clear();
  auto add = [this](const Vector3& position, float age) {
    // With time 5 and age 2.5, t is 0.5, so the default width is halfway from 1 to 0. The guard
    // avoids dividing by zero.
    const float t = time > 0.0f ? math::Clamp01(age / time) : 1.0f;
    points_.push_back(
        {position, startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t), t});
  };
  // The ribbon reaches the object itself, not only its last sample.
  if (emitting && (samples_.empty() || samples_.back().position != head)) add(head, 0.0f);
  // Samples are stored oldest first, so walking backwards runs the points from head to tail.
  for (auto sample = samples_.rbegin(); sample != samples_.rend(); ++sample)
    add(sample->position, sample->age);
  // A ribbon needs two points to have a length.
  if (points_.size() < 2) return;
  facing_.Begin();
  facing_.AddRibbon(points_, queue.Pass().position, false);
  DrawItem item;
  item.material = DrawnMaterial();
  item.twoSided = true;
  item.transparent = true;
  item.additive = additive;
  facing_.Submit(queue, item, points_.front().position);
}

void TrailRenderer::Describe(ComponentType<TrailRenderer>& type) {
  type.Inherit<Renderer>()
      .Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("additive", &TrailRenderer::additive);
}

}  // namespace platform
