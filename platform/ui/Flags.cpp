/*
 * Turns a kit type into a pattern, a pattern and its colours into a sprite recipe, and a point on
 * a flag into the index of the colour that lies there. The functions share no state: the pattern
 * that the first returns can be handed to the other two. No pixels are drawn here.
 */
#include "platform/ui/Flags.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Text.h"

namespace platform {

namespace {

constexpr int kStripes = 5;
constexpr int kCheckColumns = 6;
constexpr int kCheckRows = 4;
// Half the sash's width across it, in flag heights.
constexpr float kSashHalfWidth = 0.2f;

constexpr std::array<std::pair<std::string_view, FlagPattern>, 6> kKitPatterns = {{
    {"Liso", FlagPattern::Plain},
    {"Rayas", FlagPattern::StripesVertical},
    {"Banda", FlagPattern::Sash},
    {"Cuadros", FlagPattern::Checks},
    {"Aros", FlagPattern::StripesHorizontal},
    {"Mitades", FlagPattern::HalvesVertical},
}};

// Splits 0 to 1 into `count` equal bands and returns the one that t falls in. The clamp keeps the
// far edge inside: t = 1 with 5 bands gives 5, pulled back to 4.
int Band(float t, int count) {
  return std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count))), 0, count - 1);
}

}  // namespace

// Matched whole, after trimming and without regard to case, so " rayas " still gives vertical
// stripes.
FlagPattern FlagPatternForKit(std::string_view kitType) {
  const std::string_view trimmed = text::Trim(kitType);
  for (const auto& [kit, pattern] : kKitPatterns) {
    if (text::EqualsIgnoreCase(kit, trimmed)) return pattern;
  }
  return FlagPattern::Plain;
}

SpriteRecipe MakeFlagRecipe(std::string name, FlagPattern pattern, const Color& color, const Color& color2,
                            std::optional<Color> color3, int width, int height) {
  SpriteRecipe recipe;
  recipe.name = std::move(name);
  recipe.shape = SpriteShape::Flag;
  recipe.pattern = pattern;
  // A zero or negative size becomes 1.
  recipe.width = std::max(1, width);
  recipe.height = std::max(1, height);
  recipe.color = color;
  recipe.color2 = color2;
  recipe.color3 = color3;
  recipe.corner = kFlagCorner;
  recipe.outline = kFlagOutline;
  return recipe;
}

int FlagColorIndex(FlagPattern pattern, float u, float v) {
  switch (pattern) {
    case FlagPattern::Plain:
      return 0;
    case FlagPattern::StripesVertical:
      return Band(u, kStripes) % 2;
    case FlagPattern::StripesHorizontal:
      return Band(v, kStripes) % 2;
    case FlagPattern::HalvesVertical:
      return u < 0.5f ? 0 : 1;
    case FlagPattern::HalvesHorizontal:
      return v < 0.5f ? 0 : 1;
    case FlagPattern::Sash: {
      // From the bottom-left corner to the top-right one, measured in flag heights so the band
      // keeps its width on any aspect.
      const float aspect = 1.5f;
      const float x = u * aspect;
      const float y = 1.0f - v;
      // Distance from the point to the diagonal. The centre (0.5, 0.5) gives x = 0.75, y = 0.5 and
      // distance 0, so colour 1; the top-left corner gives 1.5 / 1.80 = 0.83, so colour 0.
      const float distance = std::abs(x - y * aspect) / std::sqrt(1.0f + aspect * aspect);
      return distance < kSashHalfWidth ? 1 : 0;
    }
    case FlagPattern::Checks:
      return (Band(u, kCheckColumns) + Band(v, kCheckRows)) % 2;
    case FlagPattern::TricolourVertical:
      return Band(u, 3);
    case FlagPattern::TricolourHorizontal:
      return Band(v, 3);
  }
  return 0;
}

}  // namespace platform
