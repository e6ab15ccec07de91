#pragma once
// Flags drawn from a team's colours instead of image files: a pattern (stripes, halves, a sash,
// checks, a tricolour) in two or three colours, made into a sprite recipe that atlases hold and
// the renderer rasterises like any other shape. A team's kit type names its pattern.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/SpriteAtlas.h"

namespace platform {

// 3:2, the usual shape of a flag, with softened corners.
inline constexpr int kFlagWidth = 60;
inline constexpr int kFlagHeight = 40;
inline constexpr int kFlagCorner = 5;
inline constexpr int kFlagOutline = 1;

// The pattern that shows a kit type of the world data: "Liso" plain, "Rayas" vertical stripes,
// "Banda" a sash, "Cuadros" checks; "Aros" hoops and "Mitades" halves. Any other kit type is plain.
FlagPattern FlagPatternForKit(std::string_view kitType);

// A flag sprite. A tricolour without a third colour repeats the first.
SpriteRecipe MakeFlagRecipe(std::string name, FlagPattern pattern, const Color& color, const Color& color2,
                            std::optional<Color> color3 = std::nullopt, int width = kFlagWidth,
                            int height = kFlagHeight);

// Which of a flag's colours (0, 1 or 2) lies at (u, v), fractions of its width and height
// measured from the top-left corner.
int FlagColorIndex(FlagPattern pattern, float u, float v);

}  // namespace platform
