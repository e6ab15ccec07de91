#include "platform/backends/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

// Metrics come from a face this large, unhinted, so integer font units lose next to nothing.
constexpr int kReferenceSize = 1000;
// Faces kept open per style; beyond, they are closed and reopened on demand.
constexpr std::size_t kMaxOpenSizes = 24;
// A font missing many glyphs should not fill the log.
constexpr std::size_t kMaxMissingReports = 32;

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

_TTF_Font* Open(const std::vector<unsigned char>& bytes, int size) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
}

std::optional<std::filesystem::path> FcMatch(const std::string& pattern) {
  const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  std::error_code error;
  if (out.empty() || !std::filesystem::is_regular_file(out, error)) return std::nullopt;
  return std::filesystem::path(out);
}

std::optional<std::filesystem::path> FindFont(const std::string& file, const std::string& pattern) {
  std::vector<std::filesystem::path> candidates;
  if (Resources::IsInstalled()) candidates.push_back(Resources::Current().DataRoot() / "Fonts" / file);
  for (const char* folder :
       {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
        "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts"}) {
    candidates.push_back(std::filesystem::path(folder) / file);
  }
  std::error_code error;
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  // Last, as it starts a process.
  return FcMatch(pattern);
}

std::string CodePointName(char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

// The alpha of a rendered surface, cropped to where it is not empty.
std::optional<GlyphImage> Crop(SDL_Surface* rendered) {
  if (!rendered) return std::nullopt;
  SDL_Surface* surface = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return std::nullopt;
  }
  SDL_LockSurface(surface);
  auto alpha = [&](int x, int y) {
    const auto* row =
        static_cast<const Uint32*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * (surface->pitch / 4);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  int x0 = surface->w;
  int y0 = surface->h;
  int x1 = -1;
  int y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alpha(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  GlyphImage image;
  if (x1 >= x0) {
    image.mask.width = x1 - x0 + 1;
    image.mask.height = y1 - y0 + 1;
    image.mask.coverage.resize(static_cast<std::size_t>(image.mask.width) *
                               static_cast<std::size_t>(image.mask.height));
    for (int y = 0; y < image.mask.height; ++y) {
      for (int x = 0; x < image.mask.width; ++x) {
        image.mask.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.mask.width) +
                            static_cast<std::size_t>(x)] = alpha(x0 + x, y0 + y);
      }
    }
    image.left = x0;
    image.top = y0;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::Load() {
  const auto regular = FindFont("DejaVuSans.ttf", "DejaVu Sans:style=Book");
  if (!regular) {
    LogError("fonts: DejaVu Sans not found; labels are not drawn (install fonts-dejavu-core)");
    return nullptr;
  }
  const auto bold = FindFont("DejaVuSans-Bold.ttf", "DejaVu Sans:style=Bold");
  return Load(*regular, bold.value_or(*regular));
}

std::unique_ptr<FontLibrary> FontLibrary::Load(const std::filesystem::path& regular,
                                               const std::filesystem::path& bold) {
  std::unique_ptr<FontLibrary> fonts(new FontLibrary());
  if (TTF_Init() != 0) {
    LogError(std::string("fonts: SDL_ttf cannot start (") + TTF_GetError() + ")");
    return nullptr;
  }
  fonts->ttfStarted_ = true;
  fonts->files_[0] = ReadFile(regular);
  fonts->reference_ = Open(fonts->files_[0], kReferenceSize);
  if (!fonts->reference_) {
    LogError("fonts: cannot read " + regular.string() + "; labels are not drawn");
    return nullptr;
  }
  fonts->files_[1] = ReadFile(bold);
  if (_TTF_Font* probe = Open(fonts->files_[1], 12)) {
    TTF_CloseFont(probe);
  } else {
    LogWarning("fonts: cannot read " + bold.string() + "; sprite texts use the regular face");
    fonts->files_[1] = fonts->files_[0];
  }
  TTF_SetFontHinting(fonts->reference_, TTF_HINTING_NONE);
  fonts->ascent_ = static_cast<float>(TTF_FontAscent(fonts->reference_)) / kReferenceSize;
  fonts->lineSkip_ = static_cast<float>(TTF_FontLineSkip(fonts->reference_)) / kReferenceSize;
  fonts->table_.resize(kTableSize);
  return fonts;
}

FontLibrary::~FontLibrary() {
  for (auto& sizes : sized_) {
    for (auto& [size, font] : sizes) TTF_CloseFont(font);
  }
  if (reference_) TTF_CloseFont(reference_);
  if (ttfStarted_) TTF_Quit();
}

_TTF_Font* FontLibrary::Sized(FontFace face, int pixelSize) const {
  auto& sizes = sized_[face == FontFace::Bold ? 1 : 0];
  if (auto found = sizes.find(pixelSize); found != sizes.end()) return found->second;
  if (sizes.size() >= kMaxOpenSizes) {
    for (auto& [size, font] : sizes) TTF_CloseFont(font);
    sizes.clear();
  }
  _TTF_Font* font = Open(files_[face == FontFace::Bold ? 1 : 0], pixelSize);
  if (!font) return nullptr;
  // Light hinting keeps glyphs crisp vertically without moving them sideways off the layout.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  sizes.emplace(pixelSize, font);
  return font;
}

void FontLibrary::ReportMissing(char32_t codePoint) const {
  if (reported_.size() > kMaxMissingReports || !reported_.insert(codePoint).second) return;
  if (reported_.size() > kMaxMissingReports) {
    LogWarning("fonts: more glyphs missing; no more are reported");
  } else {
    LogWarning("fonts: DejaVu Sans has no glyph for " + CodePointName(codePoint) + "; it is left out");
  }
}

const FontLibrary::Metrics& FontLibrary::Measure(char32_t codePoint) const {
  std::optional<Metrics>* slot = codePoint < kTableSize ? &table_[codePoint] : nullptr;
  if (slot && *slot) return **slot;
  if (!slot) {
    if (auto found = others_.find(codePoint); found != others_.end()) return found->second;
  }
  Metrics metrics;
  metrics.present = TTF_GlyphIsProvided32(reference_, codePoint) != 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  // A missing glyph keeps the advance of the font's placeholder, so spacing stays sensible.
  if (TTF_GlyphMetrics32(reference_, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    metrics.advance = static_cast<float>(advance) / kReferenceSize;
  }
  if (!metrics.present) ReportMissing(codePoint);
  if (slot) {
    *slot = metrics;
    return **slot;
  }
  return others_.emplace(codePoint, metrics).first->second;
}

float FontLibrary::Advance(char32_t codePoint) const { return Measure(codePoint).advance; }

bool FontLibrary::HasGlyph(char32_t codePoint) const { return Measure(codePoint).present; }

float FontLibrary::Kerning(char32_t previous, char32_t codePoint) const {
  const std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | codePoint;
  if (auto found = kerning_.find(key); found != kerning_.end()) return found->second;
  const int units = TTF_GetFontKerningSizeGlyphs32(reference_, previous, codePoint);
  const float kerning = static_cast<float>(units) / kReferenceSize;
  kerning_.emplace(key, kerning);
  return kerning;
}

std::optional<GlyphImage> FontLibrary::RenderGlyph(char32_t codePoint, int pixelSize) const {
  if (!HasGlyph(codePoint)) return std::nullopt;
  _TTF_Font* font = Sized(FontFace::Regular, std::clamp(pixelSize, 1, kMaxGlyphPixels));
  if (!font) return std::nullopt;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return std::nullopt;
  std::optional<GlyphImage> image =
      Crop(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));
  if (!image) return std::nullopt;
  // The surface starts at the pen, or at the ink when it reaches left of the pen; its baseline is
  // the face's ascent down.
  image->left += std::min(0, minX);
  image->top = TTF_FontAscent(font) - image->top;
  return image;
}

AlphaMask FontLibrary::PaintText(std::string_view text, int pixelSize) const {
  std::string shown;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<char32_t> codePoint = utf8::Next(text, pos);
    if (!codePoint || *codePoint < 0x20) continue;
    if (HasGlyph(*codePoint)) utf8::Append(shown, *codePoint);
  }
  if (shown.empty()) return {};
  _TTF_Font* font = Sized(FontFace::Bold, std::clamp(pixelSize, 1, 2 * kMaxGlyphPixels));
  if (!font) return {};
  std::optional<GlyphImage> image =
      Crop(TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255}));
  return image ? std::move(image->mask) : AlphaMask{};
}

float FontTextMeasurer::LineWidth(std::string_view line, int fontSize) const {
  return fonts_.Pens(line, static_cast<float>(fontSize), [](char32_t, std::size_t, float) {});
}

float FontTextMeasurer::LineHeight(int fontSize) const {
  return fonts_.LineSkip() * static_cast<float>(fontSize);
}

}  // namespace platform
