#pragma once
// DejaVu Sans through SDL2_ttf: the metrics labels are laid out with and the glyph images they are
// drawn with. Layout uses unhinted metrics taken at a large reference size, per unit of font
// size, so a label breaks its lines the same on every screen; glyph images are rendered at the
// pixel size they are shown at.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backends/SpriteRasterizer.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf8.h"

struct _TTF_Font;

namespace platform {

enum class FontFace { Regular, Bold };

// A rendered glyph cropped to its ink: `left` pixels right of the pen, its top row `top` pixels
// above the baseline.
struct GlyphImage {
  AlphaMask mask;
  int left = 0;
  int top = 0;
};

class FontLibrary final : public TextPainter {
 public:
  // Glyph images larger than this are drawn enlarged.
  static constexpr int kMaxGlyphPixels = 256;

  // DejaVu Sans from the data folder's Fonts/, the usual system folders or fc-match. nullptr,
  // with one log line, when no font can be read.
  static std::unique_ptr<FontLibrary> Load();
  // From given files; the bold face falls back to the regular one.
  static std::unique_ptr<FontLibrary> Load(const std::filesystem::path& regular,
                                           const std::filesystem::path& bold);
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Regular face metrics per unit of font size.
  float Ascent() const { return ascent_; }
  float LineSkip() const { return lineSkip_; }
  float Advance(char32_t codePoint) const;
  float Kerning(char32_t previous, char32_t codePoint) const;
  bool HasGlyph(char32_t codePoint) const;

  // Walks a line as it is printed at `fontSize`: `visit(codePoint, byteOffset, penX)` for each
  // printable code point; returns the line's width. Measuring and drawing share it, so what is
  // drawn is what was measured.
  template <class Visit>
  float Pens(std::string_view line, float fontSize, Visit visit) const {
    float pen = 0.0f;
    char32_t previous = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::size_t at = pos;
      const std::optional<char32_t> codePoint = utf8::Next(line, pos);
      if (!codePoint || *codePoint < 0x20 || (*codePoint >= 0x7F && *codePoint < 0xA0)) continue;
      if (previous) pen += Kerning(previous, *codePoint) * fontSize;
      visit(*codePoint, at, pen);
      pen += Advance(*codePoint) * fontSize;
      previous = *codePoint;
    }
    return pen;
  }

  // The regular face's glyph at a pixel size; nullopt for a glyph the font lacks (logged once).
  std::optional<GlyphImage> RenderGlyph(char32_t codePoint, int pixelSize) const;
  // One line in the bold face, for sprite texts.
  AlphaMask PaintText(std::string_view text, int pixelSize) const override;

 private:
  struct Metrics {
    float advance = 0.0f;
    bool present = false;
  };

  FontLibrary() = default;
  _TTF_Font* Sized(FontFace face, int pixelSize) const;
  const Metrics& Measure(char32_t codePoint) const;
  void ReportMissing(char32_t codePoint) const;

  std::array<std::vector<unsigned char>, 2> files_;
  _TTF_Font* reference_ = nullptr;
  float ascent_ = 0.0f;
  float lineSkip_ = 0.0f;
  mutable std::array<std::map<int, _TTF_Font*>, 2> sized_;
  // Latin, Latin-1 and Latin Extended-A/B (every letter of the game's languages) in a table.
  static constexpr char32_t kTableSize = 0x250;
  mutable std::vector<std::optional<Metrics>> table_;
  mutable std::unordered_map<char32_t, Metrics> others_;
  mutable std::unordered_map<std::uint64_t, float> kerning_;
  mutable std::set<char32_t> reported_;
  bool ttfStarted_ = false;
};

// Measures with the real font; the renderer installs it while it lives.
class FontTextMeasurer final : public TextMeasurer {
 public:
  explicit FontTextMeasurer(const FontLibrary& fonts) : fonts_(fonts) {}
  float LineWidth(std::string_view line, int fontSize) const override;
  float LineHeight(int fontSize) const override;

 private:
  const FontLibrary& fonts_;
};

}  // namespace platform
