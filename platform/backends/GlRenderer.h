#pragma once
// Draws the interface into the window with OpenGL 3.3 at the render phase: the 1280 x 720 canvas
// scaled to fit the window, keeping its aspect, with bars around it.

#include <memory>

#include "platform/backends/Window.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace platform {

class GlRenderer final : public EngineSystem {
 public:
  GlRenderer(Window& window, UISystem& ui);
  ~GlRenderer() override;

  void Render() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
