// The contact sheet: every screenshot fitted into its tile in order, with its caption kept to the tile.

#include <gtest/gtest.h>

#include <string>

#include "tools/ContactSheet.h"

namespace content {
namespace {

// Appends four bytes per pixel with full alpha, giving the width * height * 4 bytes that Rgb
// indexes.
platform::PngImage Solid(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
  platform::PngImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

unsigned Rgb(const platform::PngImage& image, int x, int y) {
  const unsigned char* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  // Packs a pixel as 0xRRGGBB and drops alpha, so pure red reads 0xFF0000.
  return static_cast<unsigned>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
}

TEST(ContactSheet, FitsEachShotIntoItsTileWithItsCaptionUnderIt) {
  // 88 characters in a 384 pixel tile leave under 5 pixels each, which forces the cut.
  const std::string longName = "Screens/" + std::string(80, 'W');
  const SheetLayout layout;  // 384 x 216 tiles, 16 apart
  const platform::PngImage sheet = ContactSheet(
      {{longName, Solid(1280, 720, 255, 0, 0)}, {"Screens/B", Solid(640, 480, 0, 0, 255)}}, layout);
  const int tileX[] = {16, 16 + 384 + 16};
  ASSERT_EQ(sheet.width, 16 + 2 * (384 + 16));
  // Margin, tile, gap, caption and margin: 16 + 216 + 8 + 18 + 16 = 274.
  ASSERT_EQ(sheet.height, 16 + 216 + 8 + 9 * 2 + 16);

  EXPECT_EQ(Rgb(sheet, 2, 2), 0x202020u);
  EXPECT_EQ(Rgb(sheet, tileX[0] + 5, 16 + 5), 0xFF0000u) << "16:9 fills the tile";
  EXPECT_EQ(Rgb(sheet, tileX[1] + 192, 16 + 108), 0x0000FFu);
  // 640 x 480 scaled to 216 high is 288 wide, leaving (384 - 288) / 2 = 48 pixels on each side; x
  // = 10 lies in that bar.
  EXPECT_EQ(Rgb(sheet, tileX[1] + 10, 16 + 108), 0x000000u) << "4:3 leaves bars at the sides";

  const int captionTop = 16 + 216 + 8;
  // Counts caption-coloured pixels over the 18 caption rows, with right excluded.
  auto lit = [&](int left, int right) {
    int count = 0;
    for (int y = captionTop; y < captionTop + 18; ++y) {
      for (int x = left; x < right; ++x) count += Rgb(sheet, x, y) == 0xE0E0E0u ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(lit(tileX[0], tileX[0] + 384), 100) << "the long name is written, cut to fit";
  EXPECT_EQ(lit(tileX[0] + 384, tileX[1]), 0) << "and nothing of it runs into the next tile";
  EXPECT_GT(lit(tileX[1], tileX[1] + 384), 20);
}

}  // namespace
}  // namespace content
