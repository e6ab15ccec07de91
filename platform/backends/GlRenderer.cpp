// Clears the window, draws the 3D scene through GlScene and lays the interface over it. In each
// frame Impl::Draw has FrameBuilder turn the draw list into a mesh, SyncTextures copies changed
// atlas pages to the GPU, and the batches are then drawn in order. Pages are painted in main
// memory, so after a lost context the GPU side can be rebuilt from them. A context must be current
// on construction and for every frame. The macro stands before the SDL OpenGL header because that
// header reads it to declare the newer GL functions.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/backends/GlRenderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/AtlasPages.h"
#include "platform/backends/FontLibrary.h"
#include "platform/backends/FrameBuilder.h"
#include "platform/backends/GlScene.h"
#include "platform/backends/GlShaders.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace platform {

// Member order matters: frame and scene take the font pointer and frame also refers to pages, so
// those are built first and destroyed last.
struct GlRenderer::Impl {
  Window& window;
  UISystem& ui;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<FontTextMeasurer> measurer;
  TextMeasurer* previousMeasurer = nullptr;
  AtlasPages pages;
  FrameBuilder frame;
  GlScene scene;

  GLuint program = 0;
  // Stays -1 until the program links; OpenGL ignores a uniform set at location -1.
  GLint canvasToClip = -1;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  // Entry i is the GPU copy of atlas page i; SyncTextures and Draw both index it that way.
  std::vector<GLuint> textures;
  // The pages' generation these textures were made from; a different one means they show discarded
  // contents.
  std::uint64_t textureGeneration = 0;
  FrameStats stats;
  bool checkedErrors = false;

  Impl(Window& w, UISystem& u)
      : window(w), ui(u), fonts(FontLibrary::Load()), frame(pages, fonts.get()), scene(fonts.get()) {
    // Every shipped atlas now, so the first frame rasterises all their vector images at once.
    ui.Atlases().LoadShipped();
    // Without fonts the measurer already in place stays, and labels are left out of the mesh.
    if (fonts) {
      measurer = std::make_unique<FontTextMeasurer>(*fonts);
      // Remembered before installing ours, so the destructor can put it back.
      previousMeasurer = TextMeasurer::IsInstalled() ? &TextMeasurer::Current() : nullptr;
      TextMeasurer::Install(measurer.get());
    }
    textureGeneration = pages.Generation();
    Build();
  }

  // The context's objects: the interface's shader and buffers (its pages upload as they are drawn).
  void Build() {
    program = CompileInterfaceProgram();
    // Returns with the buffers still zero; Render tests program and leaves the interface out.
    if (!program) {
      LogError("renderer: the interface is not drawn");
      return;
    }
    canvasToClip = glGetUniformLocation(program, "uCanvasToClip");
    glUseProgram(program);
    // A sampler's unit is kept by the program, so setting it once is enough. Unit 0 is the one
    // Draw binds pages to.
    glUniform1i(glGetUniformLocation(program, "uPage"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array must be bound first: it records the index buffer binding and the attribute
    // layout that follow.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    // The vertex array no longer depends on this binding, whereas the index buffer binding belongs
    // to it and is left alone.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }

  // The old context took its objects with it: forget them, build anew, and let whatever was
  // rendered once into a texture render again.
  void ContextLost() {
    LogWarning("renderer: the graphics context was lost; rebuilding");
    // Forgotten without delete calls, since the names belonged to the dead context and may now
    // name something in the new one. An empty list makes SyncTextures upload each page whole.
    textures.clear();
    program = 0;
    vertexArray = vertexBuffer = indexBuffer = 0;
    Build();
    scene.ContextLost();
    // Raised last, so listeners run after the rebuild has been attempted for both the interface
    // and the scene.
    if (RenderSystem::IsInstalled()) RenderSystem::Current().GraphicsReset.Raise();
  }

  ~Impl() {
    // Restores only while ours is still installed; a measurer put in place later by someone else
    // is left alone.
    if (measurer && TextMeasurer::IsInstalled() && &TextMeasurer::Current() == measurer.get()) {
      TextMeasurer::Install(previousMeasurer);
    }
    // The window may have gone first, taking the context and everything in it.
    if (!SDL_GL_GetCurrentContext()) return;
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (program) glDeleteProgram(program);
  }

  void SyncTextures() {
    // Pages that started afresh share nothing with the old ones, so their textures are dropped and
    // made again below.
    if (textureGeneration != pages.Generation()) {
      if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
      textures.clear();
      textureGeneration = pages.Generation();
    }
    const int size = pages.PageSize();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int i = 0; i < pages.PageCount(); ++i) {
      const AtlasPages::Page& page = pages.GetPage(i);
      // Pages are visited in order and this appends, which keeps texture i matched to page i.
      if (static_cast<std::size_t>(i) >= textures.size()) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     page.pixels.data());
        textures.push_back(texture);
        // The whole page has just gone up; taking the dirty rows here stops the next frame from
        // sending them a second time.
        pages.TakeDirtyRows(i);
        continue;
      }
      // Sends only the changed band, first row included and last excluded. For a page 1024 wide,
      // rows 10 to 14 are 4 rows starting at byte 10 * 1024 * 4 = 40960.
      if (const auto rows = pages.TakeDirtyRows(i)) {
        glBindTexture(GL_TEXTURE_2D, textures[static_cast<std::size_t>(i)]);
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, rows->first, size, rows->second - rows->first, GL_RGBA, GL_UNSIGNED_BYTE,
            page.pixels.data() + static_cast<std::size_t>(rows->first) * static_cast<std::size_t>(size) * 4);
      }
    }
  }

  void Draw(int width, int height) {
    // Has to run before SyncTextures, because building the mesh is what rasterises new images into
    // the pages.
    frame.Build(ui.DrawList(), width, height);
    SyncTextures();
    const MeshBuilder& mesh = frame.Mesh();
    // Reset ahead of the early return, so an empty interface reports zero.
    stats = {};
    if (mesh.Indices().empty()) return;

    glUseProgram(program);
    glBindVertexArray(vertexArray);
    // Bound explicitly, as a vertex array does not remember the GL_ARRAY_BUFFER binding; the index
    // buffer comes with it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(UiVertex)),
                 mesh.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STREAM_DRAW);
    // Canvas units to clip space through the letterboxed canvas's place in the drawable.
    const float scale = frame.Scale();
    const PixelRect& canvas = frame.CanvasPixels();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The first two values scale, the last two shift. For a 1920 x 1200 drawable at scale 1.5, y =
    // -360 becomes -0.9, which is pixel row 60, the lower edge of the canvas.
    glUniform4f(canvasToClip, 2.0f * scale / w, 2.0f * scale / h,
                2.0f * (static_cast<float>(canvas.x) + UIRoot::kCanvasWidth * 0.5f * scale) / w - 1.0f,
                2.0f * (static_cast<float>(canvas.y) + UIRoot::kCanvasHeight * 0.5f * scale) / h - 1.0f);
    glEnable(GL_BLEND);
    // Colours are premultiplied by alpha, so the source is added as it is; GL_SRC_ALPHA would
    // apply alpha twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    // No page is bound yet; -1 and below are the external textures.
    int bound = std::numeric_limits<int>::min();
    for (const DrawBatch& batch : mesh.Batches()) {
      if (batch.page != bound) {
        GLuint texture = 0;
        if (FrameBuilder::IsExternalPage(batch.page)) {
          // This may upload the texture and so change what is bound, which is why the binding
          // below follows it.
          texture = scene.TextureName(frame.ExternalTexture(batch.page));
        } else if (static_cast<std::size_t>(batch.page) < textures.size()) {
          texture = textures[static_cast<std::size_t>(batch.page)];
        }
        // Skips the batch and leaves bound alone, so the record still matches the last page bound
        // here.
        if (!texture) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        bound = batch.page;
      }
      glScissor(batch.scissor.x, batch.scissor.y, batch.scissor.width, batch.scissor.height);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) *
                                                   sizeof(std::uint32_t)));
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(batch.indexCount / 3);
    }
    // Scissor and blending are switched off again so they don't leak into the next frame's clears
    // and opaque drawing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);

    // Asked once only, since reading the error state can make the driver wait. The error may date
    // from set-up as well as from this draw.
    if (!checkedErrors) {
      checkedErrors = true;
      if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        LogError("renderer: OpenGL error " + std::to_string(error) + " in the first frame");
      }
    }
  }
};

GlRenderer::GlRenderer(Window& window, UISystem& ui) : impl_(std::make_unique<Impl>(window, ui)) {}

GlRenderer::~GlRenderer() = default;

const GlRenderer::FrameStats& GlRenderer::LastFrame() const { return impl_->stats; }

void GlRenderer::ContextLost() { impl_->ContextLost(); }

void GlRenderer::Render() {
  // Comes before any GL call of the frame, so nothing is drawn with names from the lost context.
  if (impl_->window.TakeContextLoss()) ContextLost();
  const int width = impl_->window.DrawableWidth();
  const int height = impl_->window.DrawableHeight();
  // A drawable with no area has nothing to show, and its size is divided by further on.
  if (width <= 0 || height <= 0) return;
  glViewport(0, 0, width, height);
  // glClear obeys the scissor, so it must be off for the black to reach the whole window.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  // The canvas keeps its aspect; what is left of the window stays black.
  const float scale = std::min(static_cast<float>(width) / UIRoot::kCanvasWidth,
                               static_cast<float>(height) / UIRoot::kCanvasHeight);
  // Must stay the same arithmetic as in FrameBuilder::Build, or the background and the interface
  // would not line up.
  const int canvasWidth = static_cast<int>(UIRoot::kCanvasWidth * scale);
  const int canvasHeight = static_cast<int>(UIRoot::kCanvasHeight * scale);
  glEnable(GL_SCISSOR_TEST);
  glScissor((width - canvasWidth) / 2, (height - canvasHeight) / 2, canvasWidth, canvasHeight);
  glClearColor(0.07f, 0.11f, 0.16f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  // The 3D world under the interface, in window pixels scaled to the drawable.
  if (RenderSystem::IsInstalled()) {
    // Camera viewports come in window pixels. On a dense display a drawable 2560 wide in a window
    // 1280 wide gives a scale of 2; an unknown width falls back to 1.
    const float windowWidth = impl_->ui.ScreenSizePixels().x;
    impl_->scene.Draw(RenderSystem::Current(),
                      windowWidth > 0.0f ? static_cast<float>(width) / windowWidth : 1.0f);
    // The scene leaves the viewport of its last camera set, and the interface needs the full
    // drawable.
    glViewport(0, 0, width, height);
  }
  if (impl_->program) impl_->Draw(width, height);
  impl_->stats.drawCalls += impl_->scene.LastFrame().drawCalls;
  impl_->stats.triangles += impl_->scene.LastFrame().triangles;
}

}  // namespace platform
