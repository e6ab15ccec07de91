#pragma once
// Draws a procedural figure (HumanoidFigure): each body part as its solid (capsule, sphere or
// box) at the part's place under its posed bone, in the colour of its slot, and a soft shadow on
// the ground under its hips.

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
  // One solid per shape and size, shared by every part that has it.
  std::shared_ptr<Mesh> Solid(int shape, const Vector3& size);

  static constexpr float kShadowRadius = 1.4f;

  std::map<std::tuple<int, float, float, float>, std::shared_ptr<Mesh>> solids_;
  std::shared_ptr<Mesh> shadow_;
};

}  // namespace platform
