/*
 * Turns interface sprites into indexed triangles. AddSprite turns away unusable sizes and picks a
 * layout by sprite type; the layout cuts the widget into polygons paired with parts of the image,
 * SpriteEmitter maps both to canvas positions and page coordinates, and MeshBuilder appends them.
 * Neighbouring shapes with the same page and scissor share a batch, so batches keep the order in
 * which shapes were added.
 */
#include "platform/backends/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Clamping first keeps the cast in range; rounding goes to the nearest step, so 0.5 becomes 128.
std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(math::Clamp01(value) * 255.0f));
}

// A point of the sprite: where it is in the widget's space and which part of the image it shows
// (s from left to right, t from bottom to top, before flipping).
struct Corner {
  Vector2 local;
  Vector2 texture;
};

// Holds references only, so the mesh and the sprite must outlive it.
class SpriteEmitter {
 public:
  SpriteEmitter(MeshBuilder& mesh, const SpriteGeometry& sprite) : mesh_(mesh), sprite_(sprite) {}

  void Polygon(const Corner* corners, std::size_t count) {
    std::array<Vector2, 16> positions;
    std::array<Vector2, 16> uvs;
    // Points beyond the arrays' size are dropped, not written past the end.
    count = std::min(count, positions.size());
    for (std::size_t i = 0; i < count; ++i) {
      positions[i] = sprite_.toCanvas.Apply(corners[i].local);
      uvs[i] = Uv(corners[i].texture);
    }
    mesh_.Fan(sprite_.page, positions.data(), uvs.data(), count, sprite_.color);
  }

  // The part of the widget [x0, x1] x [y0, y1] showing image part [s0, s1] x [t0, t1].
  void Rect(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1) {
    // Collapsed parts are normal here: a sliced sprite squeezed to two borders has a middle column
    // of no width.
    if (x1 <= x0 || y1 <= y0) return;
    const std::array<Corner, 4> corners = {Corner{{x0, y0}, {s0, t0}}, Corner{{x1, y0}, {s1, t0}},
                                           Corner{{x1, y1}, {s1, t1}}, Corner{{x0, y1}, {s0, t1}}};
    Polygon(corners.data(), corners.size());
  }

 private:
  // Flipping happens within the 0 to 1 range, before the page rectangle is applied, so a mirrored
  // sprite stays inside its own part of the page. t = 0 maps to v1 and t = 1 to v0: with v0 = 0.25
  // and v1 = 0.75, t = 0.25 gives 0.625.
  Vector2 Uv(Vector2 texture) const {
    const bool flipX = sprite_.flip == UISprite::Flip::Horizontally || sprite_.flip == UISprite::Flip::Both;
    const bool flipY = sprite_.flip == UISprite::Flip::Vertically || sprite_.flip == UISprite::Flip::Both;
    const float s = flipX ? 1.0f - texture.x : texture.x;
    const float t = flipY ? 1.0f - texture.y : texture.y;
    const UvRect& uv = sprite_.uv;
    return {uv.u0 + s * (uv.u1 - uv.u0), uv.v1 + t * (uv.v0 - uv.v1)};
  }

  MeshBuilder& mesh_;
  const SpriteGeometry& sprite_;
};

void Simple(SpriteEmitter& out, const CanvasRect& r) { out.Rect(r.xMin, r.yMin, r.xMax, r.yMax, 0, 0, 1, 1); }

void Sliced(SpriteEmitter& out, const SpriteGeometry& sprite) {
  const CanvasRect& r = sprite.local;
  if (sprite.border <= 0.0f || sprite.recipeWidth <= 0.0f || sprite.recipeHeight <= 0.0f) {
    Simple(out, r);
    return;
  }
  // Corners keep their size; a widget smaller than two borders squeezes them.
  const float bx = std::min(sprite.border, r.Width() * 0.5f);
  const float by = std::min(sprite.border, r.Height() * 0.5f);
  // The image is cut at the border's share of the recipe size: a border of 8 on a recipe 32 wide
  // gives cuts at 0.25 and 0.75. This does not depend on bx, so a squeezed corner still shows its
  // whole image part. The 0.5 limit keeps the cuts from crossing.
  const float sx = std::min(sprite.border / sprite.recipeWidth, 0.5f);
  const float sy = std::min(sprite.border / sprite.recipeHeight, 0.5f);
  const std::array<float, 4> xs = {r.xMin, r.xMin + bx, r.xMax - bx, r.xMax};
  const std::array<float, 4> ys = {r.yMin, r.yMin + by, r.yMax - by, r.yMax};
  const std::array<float, 4> ss = {0.0f, sx, 1.0f - sx, 1.0f};
  const std::array<float, 4> ts = {0.0f, sy, 1.0f - sy, 1.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      out.Rect(xs[i], ys[j], xs[i + 1], ys[j + 1], ss[i], ts[j], ss[i + 1], ts[j + 1]);
    }
  }
}

void Tiled(SpriteEmitter& out, const SpriteGeometry& sprite) {
  const CanvasRect& r = sprite.local;
  float tileWidth = sprite.recipeWidth;
  float tileHeight = sprite.recipeHeight;
  // Written as negations so that NaN also falls back to the simple layout.
  if (!(tileWidth > 0.0f) || !(tileHeight > 0.0f)) {
    Simple(out, r);
    return;
  }
  // Captures by reference, so each call sees the current tile size. The small tolerance keeps a
  // rounding error from counting an extra sliver of a tile.
  auto count = [&] {
    return std::ceil(r.Width() / tileWidth - 1e-4f) * std::ceil(r.Height() / tileHeight - 1e-4f);
  };
  // Growing both sides by the square root of the excess brings the count near the limit: four
  // times too many tiles gives a factor of 2.02. Rounding up to whole tiles can still leave too
  // many, hence the loop.
  while (count() > static_cast<float>(kMaxTiles)) {
    const float grow = std::sqrt(count() / static_cast<float>(kMaxTiles)) * 1.01f;
    tileWidth *= grow;
    tileHeight *= grow;
  }
  // From the top-left, as screens are read; the last column and the bottom row are cut.
  for (float top = r.yMax; top > r.yMin + 1e-4f; top -= tileHeight) {
    const float bottom = std::max(top - tileHeight, r.yMin);
    for (float x = r.xMin; x < r.xMax - 1e-4f; x += tileWidth) {
      const float right = std::min(x + tileWidth, r.xMax);
      // Cut tiles show a matching part of the image instead of a squeezed one. With 5 units left
      // of a 20 by 20 tile, the bottom row shows t from 0.75 to 1 and the last column s from 0 to
      // 0.25.
      out.Rect(x, bottom, right, top, 0.0f, 1.0f - (top - bottom) / tileHeight, (right - x) / tileWidth,
               1.0f);
    }
  }
}

// Where a ray from `center` at `degrees` leaves the unit square.
Vector2 SquareExit(Vector2 center, float degrees) {
  const float dx = std::cos(degrees * math::kDeg2Rad);
  const float dy = std::sin(degrees * math::kDeg2Rad);
  float best = 1e30f;
  // Keeps the nearest edge ahead of the ray. The lower bound drops an edge the centre itself lies
  // on: from (0.5, 0) at 90 degrees, the bottom edge is at distance 0 and the top one at 1, so the
  // exit is (0.5, 1).
  auto consider = [&](float t) {
    if (t > 1e-6f && t < best) best = t;
  };
  if (std::abs(dx) > 1e-7f) {
    consider((0.0f - center.x) / dx);
    consider((1.0f - center.x) / dx);
  }
  if (std::abs(dy) > 1e-7f) {
    consider((0.0f - center.y) / dy);
    consider((1.0f - center.y) / dy);
  }
  if (best > 1e29f) return center;
  return {math::Clamp01(center.x + dx * best), math::Clamp01(center.y + dy * best)};
}

// The wedge of the unit square swept from `start` degrees by `sweep` degrees (negative:
// clockwise), as a polygon from its centre.
std::vector<Vector2> Wedge(Vector2 center, float start, float sweep) {
  std::vector<Vector2> points{center, SquareExit(center, start)};
  struct Passed {
    float along;
    Vector2 corner;
  };
  std::vector<Passed> passed;
  const float length = std::abs(sweep);
  const float direction = sweep < 0.0f ? -1.0f : 1.0f;
  for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    const Vector2 to = corner - center;
    // A corner that is the centre itself, as in the 90 degree fill, has no direction to measure.
    if (to.SqrMagnitude() < 1e-10f) continue;
    const float angle = std::atan2(to.y, to.x) * math::kRad2Deg;
    // Degrees from the start to this corner, measured along the sweep. For start 90 and sweep -180
    // about the middle, corner (1, 1) is at 45 and (1, 0) at 135, so both are kept; (0, 0) at 225
    // is not. The margins below leave out corners on the two end rays, which SquareExit already
    // supplies.
    const float along = math::Repeat((angle - start) * direction, 360.0f);
    if (along > 1e-3f && along < length - 1e-3f) passed.push_back({along, corner});
  }
  // The corners were visited in a fixed order, but the outline must follow the sweep or its
  // triangles would overlap.
  std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) { return a.along < b.along; });
  for (const Passed& p : passed) points.push_back(p.corner);
  points.push_back(SquareExit(center, start + sweep));
  return points;
}

void Filled(SpriteEmitter& out, const SpriteGeometry& sprite) {
  const CanvasRect& r = sprite.local;
  const float amount = math::Clamp01(sprite.fillAmount);
  if (amount <= 0.0f) return;
  const bool invert = sprite.invertFill;
  switch (sprite.fill) {
    case UISprite::FillDirection::Horizontal: {
      // The same fractions cut the widget and the image, so the fill uncovers the picture without
      // stretching it. An amount of 0.25, inverted, shows the range 0.75 to 1.
      const float s0 = invert ? 1.0f - amount : 0.0f;
      const float s1 = invert ? 1.0f : amount;
      out.Rect(math::Lerp(r.xMin, r.xMax, s0), r.yMin, math::Lerp(r.xMin, r.xMax, s1), r.yMax, s0, 0, s1, 1);
      return;
    }
    case UISprite::FillDirection::Vertical: {
      const float t0 = invert ? 1.0f - amount : 0.0f;
      const float t1 = invert ? 1.0f : amount;
      out.Rect(r.xMin, math::Lerp(r.yMin, r.yMax, t0), r.xMax, math::Lerp(r.yMin, r.yMax, t1), 0, t0, 1, t1);
      return;
    }
    default:
      break;
  }
  // At a full 360 degrees both end rays would coincide; the plain rectangle covers every full
  // radial fill.
  if (amount >= 1.0f) {
    Simple(out, r);
    return;
  }
  // Radial fills sweep clockwise from the top (360), from the left (180, about the bottom
  // middle) or from the top (90, about the bottom-left corner); inverted, the other way round.
  Vector2 center{0.5f, 0.5f};
  float start = 90.0f;
  float range = 360.0f;
  if (sprite.fill == UISprite::FillDirection::Radial180) {
    center = {0.5f, 0.0f};
    start = invert ? 0.0f : 180.0f;
    range = 180.0f;
  } else if (sprite.fill == UISprite::FillDirection::Radial90) {
    center = {0.0f, 0.0f};
    start = invert ? 0.0f : 90.0f;
    range = 90.0f;
  }
  // Negative is clockwise. A 90 degree fill at amount 0.5 starts at 90 and sweeps -45, ending in
  // the corner (1, 1).
  const float sweep = (invert ? 1.0f : -1.0f) * amount * range;
  const std::vector<Vector2> wedge = Wedge(center, start, sweep);
  // A wedge has at most seven points: the centre, two exits and four corners. The centre must stay
  // first, because Fan joins every triangle to the first point and a wedge over 180 degrees is not
  // convex.
  std::array<Corner, 8> corners;
  const std::size_t count = std::min(wedge.size(), corners.size());
  for (std::size_t i = 0; i < count; ++i) {
    corners[i] = {
        {math::LerpUnclamped(r.xMin, r.xMax, wedge[i].x), math::LerpUnclamped(r.yMin, r.yMax, wedge[i].y)},
        wedge[i]};
  }
  out.Polygon(corners.data(), count);
}

}  // namespace

// The square root of the area factor, so rotation and mirroring do not change it: scaling by 2 and
// 8 gives 4.
float Affine2D::LinearScale() const { return std::sqrt(std::abs(a * d - b * c)); }

// Colour is multiplied by alpha before rounding: (1, 0.5, 0) at alpha 0.5 becomes 128, 64, 0, 128.
std::array<std::uint8_t, 4> PremultipliedBytes(const Color& color) {
  const float alpha = math::Clamp01(color.a);
  return {Byte(color.r * alpha), Byte(color.g * alpha), Byte(color.b * alpha), Byte(alpha)};
}

void MeshBuilder::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  scissor_ = {};
}

// Call this after the indices are appended, since a new batch's start is found by counting back:
// 18 indices, 6 of them new, start at 12. Only the last batch is compared; joining an earlier one
// would change the drawing order.
void MeshBuilder::Extend(int page, std::uint32_t indexCount) {
  if (batches_.empty() || batches_.back().page != page || !(batches_.back().scissor == scissor_)) {
    batches_.push_back({page, scissor_, static_cast<std::uint32_t>(indices_.size() - indexCount), 0});
  }
  batches_.back().indexCount += indexCount;
}

void MeshBuilder::Fan(int page, const Vector2* positions, const Vector2* uvs, std::size_t count,
                      std::array<std::uint8_t, 4> color) {
  // Fewer than three points make no triangle, and returning here also avoids an empty batch and
  // the wrap-around of count - 2.
  if (count < 3) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t i = 0; i < count; ++i) {
    vertices_.push_back({positions[i].x, positions[i].y, uvs[i].x, uvs[i].y, color});
  }
  for (std::uint32_t i = 1; i + 1 < count; ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  }
  Extend(page, static_cast<std::uint32_t>((count - 2) * 3));
}

// Points run from the image's bottom left to bottom right, top right and top left, the order Rect
// uses too.
void MeshBuilder::Quad(int page, const std::array<Vector2, 4>& p, const UvRect& uv,
                       std::array<std::uint8_t, 4> color) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({p[0].x, p[0].y, uv.u0, uv.v1, color});
  vertices_.push_back({p[1].x, p[1].y, uv.u1, uv.v1, color});
  vertices_.push_back({p[2].x, p[2].y, uv.u1, uv.v0, color});
  vertices_.push_back({p[3].x, p[3].y, uv.u0, uv.v0, color});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  Extend(page, 6);
}

void AddSprite(MeshBuilder& mesh, const SpriteGeometry& sprite) {
  const float width = sprite.local.Width();
  const float height = sprite.local.Height();
  // The negated tests reject NaN along with zero and negative sizes; the layouts rely on a finite,
  // positive size.
  if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
  SpriteEmitter out(mesh, sprite);
  switch (sprite.type) {
    case UISprite::Type::Simple:
      Simple(out, sprite.local);
      break;
    case UISprite::Type::Sliced:
      Sliced(out, sprite);
      break;
    case UISprite::Type::Tiled:
      Tiled(out, sprite);
      break;
    case UISprite::Type::Filled:
      Filled(out, sprite);
      break;
  }
}

}  // namespace platform
