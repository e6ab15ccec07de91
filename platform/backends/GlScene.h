#pragma once
// Draws the 3D passes of the render system with OpenGL 3.3, under the interface: per camera its
// clear, then the opaque items, then the transparent ones far to near, each lit by the scene's
// light with the ambient colour and the fog of the render settings. Meshes are uploaded the first
// time they are drawn and again when their version changes; one not drawn for a while is freed.

#include <cstdint>
#include <memory>

namespace platform {

class RenderSystem;

class GlScene {
 public:
  struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
  };

  // Needs a current context; draws nothing (with one log line) when its shader does not build.
  GlScene();
  ~GlScene();
  GlScene(const GlScene&) = delete;
  GlScene& operator=(const GlScene&) = delete;

  // `pixelScale`: drawable pixels per screen pixel (a high-density window has more).
  void Draw(const RenderSystem& scene, float pixelScale);
  const FrameStats& LastFrame() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace platform
