#pragma once
// A streak behind a moving object (the ball after a hard shot): the object's world position is
// sampled every late update once it has moved minVertexDistance from the last sample, and each
// sample lives `time` seconds of scaled time. Drawn as a ribbon turned to each camera from the
// head (the object, start width and colour) to the tail (the oldest sample, going towards the end
// values as it ages). While not emitting it takes no samples and the old ones still age out; a
// jump of the object is just a long stretch.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Billboards.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class ComponentType;

class TrailRenderer final : public Renderer {
 public:
  float time = 5.0f;
  float minVertexDistance = 0.1f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool emitting = true;
  bool additive = false;

  struct Sample {
    Vector3 position;
    float age = 0.0f;
  };
  // Oldest first.
  const std::vector<Sample>& Samples() const { return samples_; }
  void Clear() { samples_.clear(); }

  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<TrailRenderer>& type);

 protected:
  void OnLateUpdate() override;

 private:
  std::vector<Sample> samples_;
  std::vector<RibbonPoint> points_;
  FacingMesh facing_;
};

}  // namespace platform
