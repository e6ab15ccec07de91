#pragma once
// One frame's interface geometry: triangles in canvas units with texture coordinates into the
// renderer's pages and premultiplied colours, grouped into batches that share a page and a
// scissor rectangle, so a screen costs a few draw calls.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace platform {

struct UiVertex {
  float x;
  float y;
  float u;
  float v;
  std::array<std::uint8_t, 4> color;  // premultiplied RGBA
};

// Drawable pixels, origin at the bottom left as OpenGL has it.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DrawBatch {
  int page = 0;
  PixelRect scissor;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// From a widget's own space to the canvas: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool AxisAligned() const { return b == 0.0f && c == 0.0f; }
  // How much it enlarges areas, as a length ratio.
  float LinearScale() const;
};

// An image in its page: (u0, v0) its top-left corner, (u1, v1) its bottom-right one.
struct UvRect {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 1.0f;
  float v1 = 1.0f;
};

std::array<std::uint8_t, 4> PremultipliedBytes(const Color& color);

class MeshBuilder {
 public:
  void Clear();
  // The scissor rectangle for what is added next.
  void Scissor(const PixelRect& rect) { scissor_ = rect; }

  // A polygon fanned out from its first point (convex, or star-shaped around that point).
  void Fan(int page, const Vector2* positions, const Vector2* uvs, std::size_t count,
           std::array<std::uint8_t, 4> color);
  // An axis-aligned or transformed rectangle: corners bottom-left, bottom-right, top-right, top-left.
  void Quad(int page, const std::array<Vector2, 4>& positions, const UvRect& uv,
            std::array<std::uint8_t, 4> color);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }

 private:
  void Extend(int page, std::uint32_t indexCount);

  PixelRect scissor_;
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawBatch> batches_;
};

// What a sprite widget draws, resolved: where it is, what image and how.
struct SpriteGeometry {
  CanvasRect local;  // the widget's rectangle in its own space
  Affine2D toCanvas;
  int page = 0;
  UvRect uv;
  UISprite::Type type = UISprite::Type::Simple;
  UISprite::FillDirection fill = UISprite::FillDirection::Horizontal;
  float fillAmount = 1.0f;
  bool invertFill = false;
  UISprite::Flip flip = UISprite::Flip::Nothing;
  // The recipe's size and nine-slice border, in canvas units (a recipe pixel is one).
  float recipeWidth = 0.0f;
  float recipeHeight = 0.0f;
  float border = 0.0f;
  std::array<std::uint8_t, 4> color{255, 255, 255, 255};
};

// Tiled sprites fall back to larger tiles past this many, so a tiny recipe cannot flood a frame.
inline constexpr int kMaxTiles = 1024;

void AddSprite(MeshBuilder& mesh, const SpriteGeometry& sprite);

}  // namespace platform
