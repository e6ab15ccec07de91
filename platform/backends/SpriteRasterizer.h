#pragma once
// Draws sprite recipes into images on the CPU, anti-aliased, so the renderer can pack them into
// texture pages. Shapes, flags and vector images are resolution-free: the renderer asks for the
// density it will draw at.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/SpriteAtlas.h"

namespace platform {

// Premultiplied RGBA, top row first.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h);
  const std::uint8_t* At(int x, int y) const {
    return pixels.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  std::uint8_t* At(int x, int y) {
    return pixels.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

// Coverage 0..255, top row first.
struct AlphaMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// The text of text-carrying sprites ("✕" on a close button); the fonts live elsewhere.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // One line of UTF-8 at a pixel size, cropped to its ink; empty when nothing can be drawn.
  virtual AlphaMask PaintText(std::string_view text, int pixelSize) const = 0;
};

// The images of svg sprites ("Icons/Moneda"); the files live elsewhere.
class VectorPainter {
 public:
  virtual ~VectorPainter() = default;
  // The image fitted and centred in exactly width x height, premultiplied; empty when the file
  // is missing or broken.
  virtual RgbaImage PaintVector(std::string_view file, int width, int height) const = 0;
};

// Either may be null: texts, or svg images, are then left out.
struct SpritePainters {
  const TextPainter* text = nullptr;
  const VectorPainter* vector = nullptr;
};

// The recipe at `density` image pixels per recipe pixel, each side at most `maxSide`.
RgbaImage RasterizeSprite(const SpriteRecipe& recipe, float density, const SpritePainters& painters,
                          int maxSide);
// Without vector images.
RgbaImage RasterizeSprite(const SpriteRecipe& recipe, float density, const TextPainter* painter, int maxSide);

}  // namespace platform
