#pragma once
// How big printed text is. Labels break their lines and size themselves through the installed
// measurer; until the renderer installs one that knows the real fonts, a built-in approximation
// with fixed-width characters stands in. Each face measures on its own; a measurer that knows
// only one face measures them all with it.

#include <string_view>

#include "platform/core/Installed.h"
#include "platform/ui/FontFace.h"

namespace platform {

class TextMeasurer : public Installed<TextMeasurer> {
 public:
  virtual ~TextMeasurer() = default;

  // Width of one line of UTF-8 text (no line breaks in it) at a font size, in canvas units, in
  // the text face.
  virtual float LineWidth(std::string_view line, int fontSize) const = 0;
  // Distance from one line to the next at a font size, in the text face.
  virtual float LineHeight(int fontSize) const = 0;

  // The same in a given face.
  float LineWidth(std::string_view line, int fontSize, FontFace face) const {
    return FaceLineWidth(line, fontSize, face);
  }
  float LineHeight(int fontSize, FontFace face) const { return FaceLineHeight(fontSize, face); }

  // The installed measurer, or the built-in approximation when there is none.
  static const TextMeasurer& Active();

 protected:
  virtual float FaceLineWidth(std::string_view line, int fontSize, FontFace) const {
    return LineWidth(line, fontSize);
  }
  virtual float FaceLineHeight(int fontSize, FontFace) const { return LineHeight(fontSize); }
};

// Every code point 0.55 x the font size wide, lines 1.2 x the font size apart.
class ApproximateTextMeasurer final : public TextMeasurer {
 public:
  static constexpr float kCharacterWidth = 0.55f;
  static constexpr float kLineHeight = 1.2f;

  using TextMeasurer::LineHeight;
  using TextMeasurer::LineWidth;
  float LineWidth(std::string_view line, int fontSize) const override;
  float LineHeight(int fontSize) const override;
};

}  // namespace platform
