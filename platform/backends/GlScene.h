#pragma once
// Draws the 3D passes of the render system with OpenGL 3.3, under the interface: first the passes
// into render textures, then those onto the screen; per camera its clear, then the opaque items,
// then the transparent ones far to near, lit by the scene's light with the ambient colour and the
// fog of the render settings, through the one material shader Material.h describes.
//
// Meshes and textures are uploaded the first time they are drawn and again when their version
// changes; one not drawn for a while is freed (a render texture never is: its image is its
// content). Lines of 3D text and textures that only hold a label's text are painted with the
// interface's fonts. A texture with nothing to show, or an item naming one, is not drawn, with
// one log line per texture.

#include <cstdint>
#include <memory>

namespace platform {

class RenderSystem;
class TextPainter;
struct Texture;

class GlScene {
 public:
  struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
  };

  // Needs a current context; draws nothing (with one log line) when its shader does not build.
  // `text` paints 3D text and label textures; without it they are not drawn.
  explicit GlScene(const TextPainter* text);
  ~GlScene();
  GlScene(const GlScene&) = delete;
  GlScene& operator=(const GlScene&) = delete;

  // `pixelScale`: drawable pixels per screen pixel (a high-density window has more).
  void Draw(const RenderSystem& scene, float pixelScale);
  const FrameStats& LastFrame() const { return stats_; }

  // The OpenGL texture that `texture` is drawn from, uploaded or painted as needed; 0 when it has
  // nothing to show. A render texture's image has its bottom row first.
  unsigned int TextureName(const Texture& texture);

  // The context went and a new one is current: every object of the old one is forgotten (not
  // deleted: it went with the context) and the shader is built again. Meshes and textures upload
  // again when next drawn; render textures come back blank.
  void ContextLost();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace platform
