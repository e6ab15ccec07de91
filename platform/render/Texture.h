#pragma once
// The images materials sample. A texture is one of three kinds, and shared by name, so that what
// is drawn into it later (a name rendered onto a shirt) shows through every material holding it:
// - a picture painted in code (banners, kit patterns): RGBA pixels, top row first;
// - a render texture, which a camera draws into: only its size lives here, the image on the GPU;
// - a label's text, for a texture that only ever shows one (a shirt number): the backend paints
//   it, and the interface's drawings read it back as it stands.
// A render texture also keeps the text last rendered into it, which is what a headless run sees.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Unique for the whole run, so a drawing never mistakes a new texture for a freed one.
std::uint64_t NewTextureSerial();

struct Texture {
  std::string name;
  std::string text;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool renderTarget = false;
  // Counts the changes to the image, so a drawing uploads it again only when it changed.
  std::uint64_t version = 0;
  std::uint64_t serial = NewTextureSerial();

  // False, changing nothing, when the pixels are not width x height x 4 bytes.
  bool SetPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba);
  // What text last went into it; counts as a change of the image.
  void SetText(std::string label);
  // Nothing to show: no pixels, no text and no render target behind it.
  bool Blank() const { return pixels.empty() && text.empty() && !renderTarget; }
};

}  // namespace platform
