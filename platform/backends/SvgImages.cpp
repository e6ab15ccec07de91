/*
 * Turns a sprite's svg file into premultiplied RGBA pixels. A paint request first fetches the
 * file's text from a per-name cache, reading and checking it on first use. SDL_image then
 * rasterises it at the requested size, and the result is converted, centred and copied out. An
 * empty cache entry marks a file that failed, so later requests for it end early without another
 * read or log line.
 */
#include "platform/backends/SvgImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

constexpr std::string_view kSuffix = ".svg";

// Completes the name: "Icons/Moneda" becomes "Icons/Moneda.svg", while a name already ending in
// the suffix is kept. The length test comes first because the subtraction below would wrap around
// on a shorter name.
std::string FileName(std::string_view file) {
  std::string name(file);
  if (name.size() < kSuffix.size() ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    name += kSuffix;
  return name;
}

// SDL_image keeps a little memory for every document it refuses for want of a size, so what is
// plainly no svg, or has no size, never reaches it.
bool LooksLikeSvg(std::string_view text) {
  const std::size_t open = text.find("<svg");
  if (open == std::string_view::npos) return false;
  // Only the opening tag is searched. Without a '>' the count becomes huge and substr stops at the
  // end of the text.
  const std::string_view tag = text.substr(open, text.find('>', open) - open);
  return tag.find("viewBox=") != std::string_view::npos || tag.find("width=") != std::string_view::npos;
}

}  // namespace

void SvgImages::Report(std::string_view file, const std::string& why) const {
  if (!reported_.insert(std::string(file)).second) return;
  LogError("svg '" + text::Printable(file, 64) + "': " + why + "; the sprite draws as nothing");
}

// The pointer leads into the cache's own string and holds until that entry is reset; adding other
// entries to the map doesn't move it.
const std::string* SvgImages::Source(std::string_view file) const {
  if (auto found = sources_.find(file); found != sources_.end())
    return found->second ? &*found->second : nullptr;
  // Nothing is cached here, so files can still be found once resources are installed.
  if (!Resources::IsInstalled()) return nullptr;
  // The resources log a missing file themselves.
  auto& entry = sources_[std::string(file)];
  entry = Resources::Current().ReadFile(FileName(file));
  if (!entry) {
    // Marked without a message, since the read has already logged one.
    reported_.insert(std::string(file));
  } else if (!LooksLikeSvg(*entry)) {
    Report(file, "not an svg document with a size");
    entry.reset();
  }
  return entry ? &*entry : nullptr;
}

RgbaImage SvgImages::PaintVector(std::string_view file, int width, int height) const {
  const std::string* source = Source(file);
  if (!source || width <= 0 || height <= 0) return {};
  // The stream reads the cached text in place, so the entry must stay untouched until the stream
  // is closed.
  SDL_RWops* stream = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
  SDL_Surface* loaded = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
  if (stream) SDL_RWclose(stream);
  if (!loaded) {
    Report(file, std::string("not a readable svg (") + IMG_GetError() + ")");
    // Once is enough: each refusal costs SDL_image a little memory.
    sources_[std::string(file)].reset();
    // The reset has ended the life of the string behind `source`, so it must not be read from here
    // on.
    return {};
  }
  SDL_Surface* surface = loaded;
  // RGBA32 means the bytes R, G, B, A in memory on any machine, which the copy loop relies on.
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) {
      Report(file, std::string("cannot convert its pixels (") + SDL_GetError() + ")");
      return {};
    }
  }
  // The image keeps its aspect, so it may come out narrower or lower than asked: centred.
  RgbaImage image(width, height);
  // A 64x32 result for a 64x64 request gets left 0 and top 16. A larger surface is cropped, and
  // min keeps the offsets from going negative.
  const int left = (width - std::min(width, surface->w)) / 2;
  const int top = (height - std::min(height, surface->h)) / 2;
  SDL_LockSurface(surface);
  for (int y = 0; y < std::min(height, surface->h); ++y) {
    // Rows are stepped by pitch, since a surface row may be padded beyond its pixels.
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < std::min(width, surface->w); ++x) {
      const std::uint8_t* from = row + static_cast<std::ptrdiff_t>(x) * 4;
      std::uint8_t* to = image.At(left + x, top + y);
      const unsigned alpha = from[3];
      // Premultiplies with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
      for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>((from[c] * alpha + 127) / 255);
      to[3] = from[3];
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace platform
