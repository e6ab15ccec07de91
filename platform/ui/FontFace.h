#pragma once
// The three faces the interface prints with: a text face for running text, its bold cut for
// emphasis, and a condensed display face for titles, scores and numbers. The renderer picks the
// font files; layout and style data name faces only.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class FontFace { Text, TextBold, Display };

inline constexpr std::size_t kFontFaceCount = 3;

inline constexpr std::array<std::string_view, kFontFaceCount> kFontFaceNames = {"Text", "TextBold",
                                                                                "Display"};

inline constexpr std::string_view FontFaceName(FontFace face) {
  return kFontFaceNames[static_cast<std::size_t>(face)];
}

// Exactly as written above; nullopt for anything else.
inline constexpr std::optional<FontFace> FontFaceFromName(std::string_view name) {
  for (std::size_t i = 0; i < kFontFaceCount; ++i) {
    if (kFontFaceNames[i] == name) return static_cast<FontFace>(i);
  }
  return std::nullopt;
}

}  // namespace platform
