#pragma once
// The contact sheet of the game's screens: screenshots scaled down and tiled in a grid, each with its
// name written under it in a small built-in bitmap font, so a whole set of screens is looked over in
// one picture.

#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/Png.h"

namespace content {

struct Shot {
  std::string name;
  platform::PngImage image;
};

struct SheetLayout {
  int columns = 4;
  int tileWidth = 384;  // each screenshot is fitted into this, keeping its aspect
  int tileHeight = 216;
  int gap = 16;  // around and between the tiles
};

// The tiles in the shots' order, left to right, then down. Captions too long for the tile lose
// their start, which is the part all names share.
platform::PngImage ContactSheet(const std::vector<Shot>& shots, const SheetLayout& layout = {});

// The bitmap font: 5 x 9 cells (the last two rows below the baseline) six columns apart, `scale`
// pixels to a cell pixel. Characters it lacks draw as '?'.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;
inline constexpr int kGlyphAdvance = 6;
int TextWidth(std::string_view text, int scale);
// Top left at (x, y); what falls outside the image is left out.
void DrawText(platform::PngImage& image, int x, int y, std::string_view text, int scale, unsigned rgb);

}  // namespace content
