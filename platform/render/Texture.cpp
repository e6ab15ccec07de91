/*
 * Numbers textures from 1 with an atomic counter, and replaces their pixels or text, raising the
 * version each time.
 */
#include "platform/render/Texture.h"

#include <atomic>
#include <cstddef>

namespace platform {

std::uint64_t NewTextureSerial() {
  static std::atomic<std::uint64_t> serials{0};
  return ++serials;
}

bool Texture::SetPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba) {
  // The sides are widened before multiplying, so large ones don't overflow int. A 2 x 2 image
  // needs 16 bytes.
  if (pixelWidth <= 0 || pixelHeight <= 0 ||
      rgba.size() != static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4) {
    return false;
  }
  width = pixelWidth;
  height = pixelHeight;
  pixels = std::move(rgba);
  ++version;
  return true;
}

void Texture::SetText(std::string label) {
  text = std::move(label);
  ++version;
}

}  // namespace platform
