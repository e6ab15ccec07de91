#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace platform::textures {

namespace {

struct RenderTargetSize {
  std::string_view name;
  int width;
  int height;
};

// The shirt name is a one-line label rendered once per career.
constexpr std::array<RenderTargetSize, 1> kRenderTargets = {{{"RT_NamePlayer", 512, 128}}};

// Colour of the pixel at (x, y) in 0..1 across the image, y down from the top row.
using Painter = std::function<Color(float x, float y)>;

std::vector<std::uint8_t> PaintPixels(int width, int height, const Painter& painter) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::size_t at = 0;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const Color c = painter((static_cast<float>(column) + 0.5f) / static_cast<float>(width),
                              (static_cast<float>(row) + 0.5f) / static_cast<float>(height));
      for (const float channel : {c.r, c.g, c.b, c.a}) {
        pixels[at++] = static_cast<std::uint8_t>(std::lround(math::Clamp01(channel) * 255.0f));
      }
    }
  }
  return pixels;
}

Color Mask(bool on) { return on ? Color::White() : Color(1.0f, 1.0f, 1.0f, 0.0f); }

// A kit pattern in the shirt's texture space: x across the chest, y down from the collar.
bool KitPattern(std::string_view name, float x, float y, bool& on) {
  if (name == "Liso") {
    on = false;
  } else if (name == "Rayas") {
    on = static_cast<int>(x * 8.0f) % 2 == 1;
  } else if (name == "Aros") {
    on = static_cast<int>(y * 6.0f) % 2 == 1;
  } else if (name == "Banda") {
    on = std::abs(x - y) < 0.14f;
  } else if (name == "Cuadros") {
    on = (static_cast<int>(x * 6.0f) + static_cast<int>(y * 6.0f)) % 2 == 1;
  } else if (name == "Mitades") {
    on = x >= 0.5f;
  } else {
    return false;
  }
  return true;
}

// One board message: a coloured ground with a light band and a mark, different for each quarter.
Color Banner(float x, float y) {
  static constexpr std::array<Color, 4> kGrounds = {Color(0.05f, 0.22f, 0.62f), Color(0.82f, 0.08f, 0.12f),
                                                    Color(0.06f, 0.45f, 0.22f), Color(0.95f, 0.62f, 0.05f)};
  static constexpr std::array<Color, 4> kMarks = {Color(1.0f, 0.84f, 0.1f), Color::White(),
                                                  Color(0.98f, 0.98f, 0.92f), Color(0.1f, 0.1f, 0.16f)};
  const int quarter = std::clamp(static_cast<int>(y * 4.0f), 0, 3);
  const float v = y * 4.0f - static_cast<float>(quarter);  // 0..1 down the quarter
  const auto q = static_cast<std::size_t>(quarter);
  // A message is 8:1, near a board panel's shape: a round mark, then a word.
  const float u = x;
  const float dx = (u - 0.08f) * 8.0f;
  const float dy = (v - 0.5f) * 1.0f;
  if (dx * dx + dy * dy < 0.36f) return kMarks[q];
  const bool word = u > 0.2f && u < 0.9f && v > 0.28f && v < 0.72f && std::fmod(u * 30.0f, 1.0f) < 0.7f;
  if (word) return kMarks[q];
  return v < 0.08f || v > 0.92f ? kGrounds[q] * Color(0.6f, 0.6f, 0.6f) : kGrounds[q];
}

Color Particle(float x, float y) {
  const float dx = x - 0.5f;
  const float dy = y - 0.5f;
  const float fade = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f);
  return Color(1.0f, 1.0f, 1.0f, fade * fade);
}

}  // namespace

bool Paint(std::string_view name, Texture& texture) {
  for (const RenderTargetSize& target : kRenderTargets) {
    if (target.name != name) continue;
    texture.renderTarget = true;
    texture.width = target.width;
    texture.height = target.height;
    ++texture.version;
    return true;
  }
  bool unused = false;
  if (KitPattern(name, 0.0f, 0.0f, unused)) {
    return texture.SetPixels(64, 64, PaintPixels(64, 64, [name](float x, float y) {
                               bool on = false;
                               KitPattern(name, x, y, on);
                               return Mask(on);
                             }));
  }
  if (name == "Banners") return texture.SetPixels(512, 256, PaintPixels(512, 256, Banner));
  if (name == "Particle") return texture.SetPixels(64, 64, PaintPixels(64, 64, Particle));
  if (name == "White")
    return texture.SetPixels(4, 4, PaintPixels(4, 4, [](float, float) { return Color::White(); }));
  return false;
}

}  // namespace platform::textures
