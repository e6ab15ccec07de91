/*
 * Hands out the installed text measurer or a fixed-width fallback whose sizes are plain multiples
 * of the font size.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/Utf8.h"

namespace platform {

const TextMeasurer& TextMeasurer::Active() {
  static const ApproximateTextMeasurer builtIn;
  if (IsInstalled()) return Current();
  return builtIn;
}

float ApproximateTextMeasurer::LineWidth(std::string_view line, int fontSize) const {
  // Ten code points at size 20 give 110, however many bytes they take.
  return static_cast<float>(utf8::CountCodePoints(line)) * kCharacterWidth * static_cast<float>(fontSize);
}

float ApproximateTextMeasurer::LineHeight(int fontSize) const {
  return kLineHeight * static_cast<float>(fontSize);
}

}  // namespace platform
