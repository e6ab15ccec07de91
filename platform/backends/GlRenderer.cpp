#define GL_GLEXT_PROTOTYPES 1
#include "platform/backends/GlRenderer.h"

#include <SDL_opengl.h>

namespace platform {

struct GlRenderer::Impl {
  Window& window;
  UISystem& ui;
};

GlRenderer::GlRenderer(Window& window, UISystem& ui) : impl_(std::make_unique<Impl>(Impl{window, ui})) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
  const int width = impl_->window.DrawableWidth();
  const int height = impl_->window.DrawableHeight();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  // The canvas keeps its aspect; what is left of the window stays black.
  const float scale = std::min(static_cast<float>(width) / UIRoot::kCanvasWidth,
                               static_cast<float>(height) / UIRoot::kCanvasHeight);
  const int canvasWidth = static_cast<int>(UIRoot::kCanvasWidth * scale);
  const int canvasHeight = static_cast<int>(UIRoot::kCanvasHeight * scale);
  glEnable(GL_SCISSOR_TEST);
  glScissor((width - canvasWidth) / 2, (height - canvasHeight) / 2, canvasWidth, canvasHeight);
  glClearColor(0.07f, 0.11f, 0.16f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform
