/*
 * Paints a sprite recipe into a premultiplied RGBA image whose size is the recipe's times a
 * density. RasterizeSprite works out the lengths and then branches: vector images and flags have
 * their own drawing functions and return early, while the other shapes, except plain text, are
 * sampled at pixel centres through a signed distance that becomes coverage. Text comes last and is
 * blended over what is already there. Text and vector images need a painter from the caller, and
 * without one that part is left out.
 */
#include "platform/backends/SpriteRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/Flags.h"

namespace platform {

namespace {

// A position in image pixels with y down; pixel (x, y) has its centre at x + 0.5, y + 0.5.
struct Point {
  float x;
  float y;
};

// Signed distances in image pixels, negative inside; coverage comes from them, so every shape
// gets the same one-pixel anti-aliased edge.
float RoundBoxDistance(Point p, Point center, float halfWidth, float halfHeight, float radius) {
  // The box is shrunk by the radius and the radius is taken off the distance again, which rounds
  // the corners. With half sizes of 10 and radius 4, a point 10 right of the centre has qx 4 and
  // qy -6, so the result is 4 + 0 - 4 = 0, on the edge.
  const float qx = std::abs(p.x - center.x) - (halfWidth - radius);
  const float qy = std::abs(p.y - center.y) - (halfHeight - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  const float inside = std::min(std::max(qx, qy), 0.0f);
  return outside + inside - radius;
}

// First-order distance to an ellipse: exact for circles, close enough near the edge otherwise.
float EllipseDistance(Point p, Point center, float a, float b) {
  const float x = p.x - center.x;
  const float y = p.y - center.y;
  // k is 1 on the edge and less inside. For a circle of radius 10 and a point 5 from its centre, k
  // is 0.5 and the gradient 0.05, which gives -0.5 * 0.5 / 0.05 = -5.
  const float k = std::sqrt((x * x) / (a * a) + (y * y) / (b * b));
  const float gradient = std::hypot(x / (a * a), y / (b * b));
  // At the centre the gradient vanishes and the division would be 0 / 0.
  if (gradient < 1e-9f) return -std::min(a, b);
  return (k - 1.0f) * k / gradient;
}

// Takes the nearest edge for the size of the distance and an even-odd crossing count for its sign,
// so concave outlines such as the star work too.
float PolygonDistance(const std::vector<Point>& polygon, Point p) {
  float best = 1e30f;
  bool inside = false;
  // j starts at the last point, so the edge that closes the outline is included.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[j];
    const Point b = polygon[i];
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float wx = p.x - a.x;
    const float wy = p.y - a.y;
    const float length = ex * ex + ey * ey;
    // How far along the edge the nearest point lies, held between its ends; an edge of no length
    // counts as its first point.
    const float t = length > 0.0f ? std::clamp((wx * ex + wy * ey) / length, 0.0f, 1.0f) : 0.0f;
    const float dx = wx - ex * t;
    const float dy = wy - ey * t;
    best = std::min(best, dx * dx + dy * dy);
    // Only edges that span the point's height count, which also rules out a zero divisor below. A
    // corner exactly at that height belongs to one side of the test, so it is not counted twice.
    if ((a.y > p.y) != (b.y > p.y)) {
      const float crossing = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
      if (p.x < crossing) inside = !inside;
    }
  }
  // The loop compares squared distances, so one square root is enough.
  const float distance = std::sqrt(best);
  return inside ? -distance : distance;
}

// Five points, the top one up, filling the box edge to edge.
std::vector<Point> StarPolygon(float width, float height) {
  constexpr float kInner = 0.5f;
  // The top tip is a full radius above the centre and the lowest tips are sin 54 of a radius below
  // it, so a height of 100 gives a radius of about 55.3. The widest tips lie at 18 degrees and set
  // the horizontal radius in the same way.
  const float radiusY = height / (1.0f + std::sin(54.0f * math::kDeg2Rad));
  const float radiusX = width * 0.5f / std::cos(18.0f * math::kDeg2Rad);
  const Point center{width * 0.5f, radiusY};
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = (-90.0f + 36.0f * static_cast<float>(i)) * math::kDeg2Rad;
    // Even steps are the tips, odd ones the notches between them.
    const float scale = i % 2 == 0 ? 1.0f : kInner;
    points.push_back(
        {center.x + std::cos(angle) * radiusX * scale, center.y + std::sin(angle) * radiusY * scale});
  }
  return points;
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(math::Clamp01(value) * 255.0f));
}

// Overwrites the pixel instead of blending, so it suits shapes painted once onto an empty image.
// Opaque white at half coverage becomes 128 in all four bytes.
void Put(std::uint8_t* pixel, const Color& color, float alpha) {
  const float a = math::Clamp01(alpha * color.a);
  pixel[0] = Byte(color.r * a);
  pixel[1] = Byte(color.g * a);
  pixel[2] = Byte(color.b * a);
  pixel[3] = Byte(a);
}

int Side(int recipePixels, float density, int maxSide) {
  // The product is clamped as a double before the cast, so a huge density cannot overflow the int.
  // A side of 64 at density 1.5 becomes 96.
  const double side = std::round(static_cast<double>(std::max(1, recipePixels)) * density);
  return static_cast<int>(std::clamp(side, 1.0, static_cast<double>(maxSide)));
}

void DrawText(RgbaImage& image, const SpriteRecipe& recipe, const TextPainter& painter) {
  // Text on its own uses the main colour and 80% of the smaller side; a label on a shape uses the
  // second colour, or white, and 55%.
  const bool textOnly = recipe.shape == SpriteShape::Text;
  const Color color = textOnly ? recipe.color : recipe.color2.value_or(Color::White());
  const float room = static_cast<float>(std::min(image.width, image.height));
  int size = std::max(1, static_cast<int>(std::lround(room * (textOnly ? 0.8f : 0.55f))));
  AlphaMask mask = painter.PaintText(recipe.text, size);
  // Long texts shrink to fit inside the shape.
  const float fit =
      std::min(0.9f * static_cast<float>(image.width) / static_cast<float>(std::max(1, mask.width)),
               0.9f * static_cast<float>(image.height) / static_cast<float>(std::max(1, mask.height)));
  // An image 100 wide and a mask 180 wide give a fit of 0.5, so size 48 is painted again at 24.
  // The second mask is not measured again; the loops below clip whatever still sticks out.
  if (mask.width > 0 && fit < 1.0f) {
    size = std::max(1, static_cast<int>(static_cast<float>(size) * fit));
    mask = painter.PaintText(recipe.text, size);
  }
  if (mask.width <= 0 || mask.height <= 0 ||
      mask.coverage.size() < static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height))
    return;
  // Negative when the mask is wider than the image. With 14 in 10 it is -2, and the inner loop
  // then runs from column 2 to 11.
  const int left = (image.width - mask.width) / 2;
  const int top = (image.height - mask.height) / 2;
  for (int y = std::max(0, -top); y < mask.height && top + y < image.height; ++y) {
    for (int x = std::max(0, -left); x < mask.width && left + x < image.width; ++x) {
      const float coverage =
          mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) +
                        static_cast<std::size_t>(x)] /
          255.0f * color.a;
      if (coverage <= 0.0f) continue;
      std::uint8_t* pixel = image.At(left + x, top + y);
      const float keep = 1.0f - coverage;
      // Both layers are premultiplied, so the old value is only scaled by what the text leaves
      // uncovered and then added.
      pixel[0] = Byte(color.r * coverage + pixel[0] / 255.0f * keep);
      pixel[1] = Byte(color.g * coverage + pixel[1] / 255.0f * keep);
      pixel[2] = Byte(color.b * coverage + pixel[2] / 255.0f * keep);
      pixel[3] = Byte(coverage + pixel[3] / 255.0f * keep);
    }
  }
}

// Subsamples per side for a flag's pattern, so the edges between its colours are smooth too.
constexpr int kFlagSamples = 4;
// The light a flag catches across its top, and how dark its rim is.
constexpr float kFlagSheen = 0.10f;
constexpr float kFlagRimShade = 0.35f;

void DrawFlag(RgbaImage& image, const SpriteRecipe& recipe, float corner, float outline) {
  // Missing colours fall back to the first one. FlagColorIndex has to stay within 0 to 2, as its
  // result indexes this array unchecked.
  const std::array<Color, 3> colors = {recipe.color, recipe.color2.value_or(recipe.color),
                                       recipe.color3.value_or(recipe.color)};
  const float width = static_cast<float>(image.width);
  const float height = static_cast<float>(image.height);
  const Point center{width * 0.5f, height * 0.5f};
  constexpr float kStep = 1.0f / kFlagSamples;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float d = RoundBoxDistance(p, center, width * 0.5f, height * 0.5f, corner);
      const float coverage = math::Clamp01(0.5f - d);
      if (coverage <= 0.0f) continue;
      Color sum(0.0f, 0.0f, 0.0f, 0.0f);
      for (int sy = 0; sy < kFlagSamples; ++sy) {
        for (int sx = 0; sx < kFlagSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid within the pixel, as fractions of the
          // image. In an image 10 wide, the first is at 0.125 / 10 = 0.0125.
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * kStep) / width;
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * kStep) / height;
          const Color& c = colors[static_cast<std::size_t>(FlagColorIndex(recipe.pattern, u, v))];
          sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a);
        }
      }
      // The sum of 16 samples times 1/16 is their average.
      Color color = sum * (kStep * kStep);
      color =
          Color::Lerp(color, Color(1.0f, 1.0f, 1.0f, color.a), kFlagSheen * (1.0f - p.y / (height * 0.5f)));
      if (outline > 0.0f) {
        const Color rim = Color::Lerp(color, Color(0.0f, 0.0f, 0.0f, color.a), kFlagRimShade);
        // The rim fades in across one pixel: with an outline of 2 the amount is 0 at a distance of
        // -2.5 and 1 at -1.5.
        color = Color::Lerp(color, rim, d + outline + 0.5f);
      }
      Put(image.At(x, y), color, coverage);
    }
  }
}

// The painted image, its colours multiplied by the recipe's.
void DrawVector(RgbaImage& image, const SpriteRecipe& recipe, const VectorPainter& painter) {
  RgbaImage painted = painter.PaintVector(recipe.file, image.width, image.height);
  // A painting of another size is dropped and the image stays transparent.
  if (painted.width != image.width || painted.height != image.height) return;
  image = std::move(painted);
  const Color& tint = recipe.color;
  if (tint == Color::White()) return;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    std::uint8_t* pixel = image.pixels.data() + i;
    // The bytes are treated as premultiplied, so each colour takes the tint's alpha as well as its
    // own channel. A white tint at half alpha turns 200 into 100.
    pixel[0] = Byte(pixel[0] / 255.0f * tint.r * tint.a);
    pixel[1] = Byte(pixel[1] / 255.0f * tint.g * tint.a);
    pixel[2] = Byte(pixel[2] / 255.0f * tint.b * tint.a);
    pixel[3] = Byte(pixel[3] / 255.0f * tint.a);
  }
}

}  // namespace

// Negative sizes become an empty image. The pixel count uses the clamped members, so width and
// height must be declared before pixels in the class.
RgbaImage::RgbaImage(int w, int h)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

RgbaImage RasterizeSprite(const SpriteRecipe& recipe, float density, const TextPainter* painter,
                          int maxSide) {
  // There is no vector painter on this path, so an Svg recipe comes out transparent.
  return RasterizeSprite(recipe, density, SpritePainters{painter, nullptr}, maxSide);
}

RgbaImage RasterizeSprite(const SpriteRecipe& recipe, float density, const SpritePainters& painters,
                          int maxSide) {
  // Written as a negation so that NaN is caught as well as zero and negative values.
  if (!(density > 0.0f) || !std::isfinite(density)) density = 1.0f;
  maxSide = std::max(1, maxSide);
  // Each side is capped on its own: 200 by 100 at density 2 with a limit of 300 becomes 300 by
  // 200. The scale below is then 1.5, and a corner of 10 becomes 15.
  RgbaImage image(Side(recipe.width, density, maxSide), Side(recipe.height, density, maxSide));
  const float width = static_cast<float>(image.width);
  const float height = static_cast<float>(image.height);
  // Lengths follow the smaller of the two scales, so a capped image keeps its proportions.
  const float scale = std::min(width / static_cast<float>(std::max(1, recipe.width)),
                               height / static_cast<float>(std::max(1, recipe.height)));
  const float outline = static_cast<float>(std::max(0, recipe.outline)) * scale;
  const Point center{width * 0.5f, height * 0.5f};

  const bool gradient =
      recipe.shape == SpriteShape::GradientVertical || recipe.shape == SpriteShape::GradientHorizontal;
  const Color end = recipe.color2.value_or(recipe.color);
  // A ring's outline is its thickness; a gradient's second colour is its end.
  const bool outlined = outline > 0.0f && recipe.color2 && !gradient && recipe.shape != SpriteShape::Ring;
  // Without an outline the ring is an eighth of the smaller side thick, so 8 pixels at 64, but at
  // least one.
  const float ringWidth = outline > 0.0f ? outline : std::max(1.0f, std::min(width, height) / 8.0f);
  // More than half a side would make the shrunken box in RoundBoxDistance negative.
  const float corner =
      std::min({static_cast<float>(std::max(0, recipe.corner)) * scale, width * 0.5f, height * 0.5f});

  std::vector<Point> polygon;
  if (recipe.shape == SpriteShape::Triangle)
    polygon = {{width * 0.5f, 0.0f}, {width, height}, {0.0f, height}};
  if (recipe.shape == SpriteShape::Star) polygon = StarPolygon(width, height);

  auto distance = [&](Point p) -> float {
    switch (recipe.shape) {
      case SpriteShape::Rect:
      case SpriteShape::GradientVertical:
      case SpriteShape::GradientHorizontal:
        return RoundBoxDistance(p, center, width * 0.5f, height * 0.5f, 0.0f);
      case SpriteShape::RoundRect:
        return RoundBoxDistance(p, center, width * 0.5f, height * 0.5f, corner);
      case SpriteShape::Circle:
        return EllipseDistance(p, center, width * 0.5f, height * 0.5f);
      case SpriteShape::Ring: {
        const float outer = EllipseDistance(p, center, width * 0.5f, height * 0.5f);
        // Cuts the hole out of the ellipse. With a ring 8 wide, a point 3 inside the edge gives
        // max(-3, -5) = -3 and is painted; one 10 inside gives max(-10, 2) = 2 and is not.
        return std::max(outer, -(outer + ringWidth));
      }
      case SpriteShape::Triangle:
      case SpriteShape::Star:
        return PolygonDistance(polygon, p);
      case SpriteShape::Text:
      case SpriteShape::Svg:
      case SpriteShape::Flag:
        // Far outside, so a shape that is not drawn by distance gets no coverage.
        return 1e30f;
    }
    return 1e30f;
  };

  if (recipe.shape == SpriteShape::Svg) {
    if (painters.vector) DrawVector(image, recipe, *painters.vector);
    return image;
  }
  if (recipe.shape == SpriteShape::Flag) {
    DrawFlag(image, recipe, corner, outline);
    return image;
  }
  if (recipe.shape != SpriteShape::Text) {
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float d = distance(p);
        // An edge through the pixel's centre gives half coverage; half a pixel further in it is
        // full, and half a pixel further out it is none.
        const float coverage = math::Clamp01(0.5f - d);
        if (coverage <= 0.0f) continue;
        Color color = recipe.color;
        if (recipe.shape == SpriteShape::GradientVertical)
          color = Color::Lerp(recipe.color, end, p.y / height);
        if (recipe.shape == SpriteShape::GradientHorizontal)
          color = Color::Lerp(recipe.color, end, p.x / width);
        if (outlined) color = Color::Lerp(color, *recipe.color2, d + outline + 0.5f);
        Put(image.At(x, y), color, coverage);
      }
    }
  }
  // Runs for Text recipes and also for shapes that carry a label, which is why it has to follow
  // the shape loop.
  if (painters.text && !recipe.text.empty()) DrawText(image, recipe, *painters.text);
  return image;
}

}  // namespace platform
