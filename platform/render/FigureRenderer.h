#pragma once
// Draws a procedural figure (HumanoidFigure): each body part as its solid (capsule, sphere or
// box) at the part's place under its posed bone, in the colour of its slot, and a soft shadow on
// the ground under its hips. A figure far from the camera is drawn with coarser solids, which
// look the same at that size and cost a fraction of the vertices.

#include <map>
#include <memory>
#include <tuple>

#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class ComponentType;
class Mesh;

class FigureRenderer final : public Renderer {
 public:
  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<FigureRenderer>& type);

 private:
  // One solid per shape, size and detail, shared by every part that has it.
  std::shared_ptr<Mesh> Solid(int shape, const Vector3& size, bool coarse);

  static constexpr float kShadowRadius = 1.4f;
  // Past this distance from the camera (world units) a figure is a few dozen pixels tall.
  static constexpr float kCoarseDistance = 45.0f;

  std::map<std::tuple<int, float, float, float, bool>, std::shared_ptr<Mesh>> solids_;
  std::shared_ptr<Mesh> shadow_;
};

}  // namespace platform
