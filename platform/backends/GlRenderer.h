#pragma once
// Draws the frame into the window with OpenGL 3.3 at the render phase: the 3D world's camera passes
// (GlScene.h), then the 1280 x 720 canvas scaled to fit the window, keeping its aspect, with black
// bars around it, and the interface's draw list on it. While it lives, labels are measured with the font it
// draws with.

#include <memory>

#include "platform/backends/Window.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace platform {

class GlRenderer final : public EngineSystem {
 public:
  struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
  };

  GlRenderer(Window& window, UISystem& ui);
  ~GlRenderer() override;

  void Render() override;
  const FrameStats& LastFrame() const;
  // The graphics context was lost and a new one is current (the window says so at its next
  // frame): every GPU object is built again and the render system's GraphicsReset is raised.
  void ContextLost();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
