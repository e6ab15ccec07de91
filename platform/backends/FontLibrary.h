#pragma once
// The interface's three faces through SDL2_ttf: Roboto for text and bold text, Roboto Condensed
// Bold for display (DejaVu Sans stands in for any that is missing), and DejaVu Sans behind them for
// the symbols they lack ("✕", "▶"). They give the metrics labels are laid out with and the glyph
// images they are drawn with. Layout uses unhinted metrics taken at a large reference size, per
// unit of font size, so a label breaks its lines the same on every screen, with the faces' own
// kerning as HarfBuzz reads it; glyph images are rendered at the pixel size they are shown at.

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
#include "platform/ui/FontFace.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf8.h"

struct _TTF_Font;
struct hb_font_t;

namespace platform {

// A rendered glyph cropped to its ink: `left` pixels right of the pen, its top row `top` pixels
// above the baseline.
struct GlyphImage {
  AlphaMask mask;
  int left = 0;
  int top = 0;
};

struct FontFiles {
  std::filesystem::path text;
  std::filesystem::path textBold;  // empty: the text face
  std::filesystem::path display;   // empty: the bold face
  // Where the faces lack a glyph; empty for none.
  std::filesystem::path fallback;
  std::filesystem::path fallbackBold;
};

class FontLibrary final : public TextPainter {
 public:
  // Glyph images larger than this are drawn enlarged.
  static constexpr int kMaxGlyphPixels = 256;

  // The game's faces from the data folder's Fonts/ or the system's folders, each replaced by
  // DejaVu Sans when missing (one warning). nullptr, with one log line, when no font can be read.
  static std::unique_ptr<FontLibrary> Load();
  // A text and a bold face (display prints bold), without a fallback.
  static std::unique_ptr<FontLibrary> Load(const std::filesystem::path& regular,
                                           const std::filesystem::path& bold);
  // nullptr, with one log line, when the text face cannot be read; the other faces fall back to
  // it with a warning.
  static std::unique_ptr<FontLibrary> Load(const FontFiles& files);
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Metrics per unit of font size.
  float Ascent(FontFace face = FontFace::Text) const { return faces_[Index(face)].ascent; }
  float LineSkip(FontFace face = FontFace::Text) const { return faces_[Index(face)].lineSkip; }
  float Advance(char32_t codePoint, FontFace face = FontFace::Text) const;
  float Kerning(char32_t previous, char32_t codePoint, FontFace face = FontFace::Text) const;
  // In the face or its fallback.
  bool HasGlyph(char32_t codePoint, FontFace face = FontFace::Text) const;
  // Whether the face's own file has the glyph, fallback aside.
  bool FaceHasGlyph(char32_t codePoint, FontFace face) const;

  // Walks a line as it is printed at `fontSize`: `visit(codePoint, byteOffset, penX)` for each
  // printable code point; returns the line's width. Measuring and drawing share it, so what is
  // drawn is what was measured.
  template <class Visit>
  float Pens(std::string_view line, float fontSize, Visit visit, FontFace face = FontFace::Text) const {
    float pen = 0.0f;
    char32_t previous = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
      const std::size_t at = pos;
      const std::optional<char32_t> codePoint = utf8::Next(line, pos);
      if (!codePoint || *codePoint < 0x20 || (*codePoint >= 0x7F && *codePoint < 0xA0)) continue;
      if (previous) pen += Kerning(previous, *codePoint, face) * fontSize;
      visit(*codePoint, at, pen);
      pen += Advance(*codePoint, face) * fontSize;
      previous = *codePoint;
    }
    return pen;
  }

  // A glyph at a pixel size; nullopt for a glyph no font has (logged once).
  std::optional<GlyphImage> RenderGlyph(char32_t codePoint, int pixelSize,
                                        FontFace face = FontFace::Text) const;
  // One line in the bold face, for sprite texts.
  AlphaMask PaintText(std::string_view text, int pixelSize) const override;

 private:
  struct Metrics {
    float advance = 0.0f;
    int font = -1;  // the font that draws it; -1 when none has it
  };
  // An open file: its bytes, a reference-size instance for metrics and sized ones for images.
  struct Font {
    std::vector<unsigned char> bytes;
    _TTF_Font* reference = nullptr;
    hb_font_t* shaper = nullptr;  // kerning, which many faces keep only where SDL_ttf does not read it
    mutable std::map<int, _TTF_Font*> sized;
  };
  struct Face {
    int font = 0;
    int fallback = -1;
    float ascent = 0.0f;
    float lineSkip = 0.0f;
    mutable std::vector<std::optional<Metrics>> table;
    mutable std::unordered_map<char32_t, Metrics> others;
    mutable std::unordered_map<std::uint64_t, float> kerning;
  };

  FontLibrary() = default;
  static std::size_t Index(FontFace face) { return static_cast<std::size_t>(face); }
  int OpenFont(const std::filesystem::path& file);
  _TTF_Font* Sized(int font, int pixelSize) const;
  const Metrics& Measure(char32_t codePoint, FontFace face) const;
  float PairKerning(int font, char32_t previous, char32_t codePoint) const;
  std::optional<GlyphImage> Render(char32_t codePoint, int pixelSize, FontFace face) const;
  void ReportMissing(char32_t codePoint) const;

  // Latin, Latin-1 and Latin Extended-A/B (every letter of the game's languages) in a table.
  static constexpr char32_t kTableSize = 0x250;

  std::vector<std::unique_ptr<Font>> fonts_;
  std::map<std::filesystem::path, int> opened_;
  std::array<Face, kFontFaceCount> faces_;
  mutable std::set<char32_t> reported_;
  bool ttfStarted_ = false;
};

// Measures with the real fonts; the renderer installs it while it lives.
class FontTextMeasurer final : public TextMeasurer {
 public:
  explicit FontTextMeasurer(const FontLibrary& fonts) : fonts_(fonts) {}
  using TextMeasurer::LineHeight;
  using TextMeasurer::LineWidth;
  float LineWidth(std::string_view line, int fontSize) const override;
  float LineHeight(int fontSize) const override;

 protected:
  float FaceLineWidth(std::string_view line, int fontSize, FontFace face) const override;
  float FaceLineHeight(int fontSize, FontFace face) const override;

 private:
  const FontLibrary& fonts_;
};

}  // namespace platform
