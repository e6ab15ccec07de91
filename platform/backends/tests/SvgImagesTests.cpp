/*
 * Draws SVG sprites through RasterizeSprite, with an SvgImages as the vector painter and no text
 * painter, then inspects the pixels and the log. The atlas's own sprites, a tinted one and
 * unusable files are tried in turn. InkOf reduces an image to a count of visible pixels and a flag
 * for premultiplied colour. The last test swaps the installed Resources and has to put the earlier
 * ones back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/backends/SpriteRasterizer.h"
#include "platform/backends/SvgImages.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/SpriteAtlas.h"

namespace platform::testing {
namespace {

struct Ink {
  int pixels = 0;
  bool premultiplied = true;
};

// An empty image counts 0 pixels but still reports premultiplied as true, so the flag means
// something only next to the count.
Ink InkOf(const RgbaImage& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      ink.pixels += p[3] > 0 ? 1 : 0;
      ink.premultiplied = ink.premultiplied && p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3];
    }
  }
  return ink;
}

TEST(SvgImages, EveryShippedSvgSpriteRasterisesToAFilledImageOfTheAskedSize) {
  TestWorld world;
  LogCapture log;
  SvgImages images;
  const SpriteAtlas* atlas = world.Ui().Atlases().Get("Common");
  ASSERT_NE(atlas, nullptr);
  int drawn = 0;
  for (const SpriteRecipe& recipe : atlas->Sprites()) {
    if (recipe.shape != SpriteShape::Svg) continue;
    for (const float density : {0.5f, 1.5f}) {
      const RgbaImage image = RasterizeSprite(recipe, density, SpritePainters{nullptr, &images}, 1024);
      // Halves round away from zero: a width of 25 at density 0.5 gives 13.
      EXPECT_EQ(image.width, static_cast<int>(std::lround(static_cast<float>(recipe.width) * density)))
          << recipe.name;
      EXPECT_EQ(image.height, static_cast<int>(std::lround(static_cast<float>(recipe.height) * density)))
          << recipe.name;
      const Ink ink = InkOf(image);
      // One eighth of the area rules out a nearly blank drawing; a 64 x 64 image needs more than
      // 512 visible pixels.
      EXPECT_GT(ink.pixels, image.width * image.height / 8) << recipe.name << " at " << density;
      EXPECT_TRUE(ink.premultiplied) << recipe.name;
    }
    ++drawn;
  }
  // Without a minimum the test would pass even if the loop found no SVG sprite.
  EXPECT_GE(drawn, 40);
  EXPECT_TRUE(log.lines.empty());
}

TEST(SvgImages, TheAtlasTintMultipliesTheImagesColours) {
  TestWorld world;
  SvgImages images;
  SpriteRecipe coin;
  coin.shape = SpriteShape::Svg;
  coin.width = coin.height = 64;
  coin.file = "Icons/Moneda";
  const RgbaImage plain = RasterizeSprite(coin, 1.0f, SpritePainters{nullptr, &images}, 1024);
  coin.color = Color(0.5f, 0.5f, 0.5f);
  const RgbaImage tinted = RasterizeSprite(coin, 1.0f, SpritePainters{nullptr, &images}, 1024);
  const std::uint8_t* before = plain.At(32, 32);
  const std::uint8_t* after = tinted.At(32, 32);
  EXPECT_NEAR(after[0], before[0] / 2.0, 1.0);
  EXPECT_NEAR(after[1], before[1] / 2.0, 1.0);
  EXPECT_EQ(after[3], before[3]) << "an opaque tint keeps the shape";
}

TEST(SvgImages, AMissingOrBrokenFileIsReportedOnceAndDrawsNothing) {
  TestWorld world;
  const std::filesystem::path root = world.DataFolder() / "data";
  std::filesystem::create_directories(root / "Icons");
  std::ofstream(root / "Icons" / "Roto.svg") << "<html>not a picture</html>";
  Resources elsewhere(root);
  // Taken before the switch so that it can be installed again at the end; elsewhere is a local and
  // must not stay installed once it is gone.
  Resources& shipped = Resources::Current();
  Resources::Install(&elsewhere);
  {
    // Keep to EXPECT in this block: a failing ASSERT would return at once and skip the reinstall
    // below.
    LogCapture log;
    SvgImages images;
    // Six failing calls but two files: the same painter must remember each failure, or the error
    // count would be 6.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_EQ(images.PaintVector("Icons/Roto", 64, 64).width, 0);
      EXPECT_EQ(images.PaintVector("Icons/Nada", 64, 64).width, 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Icons/Roto"));
    EXPECT_TRUE(log.Contains("Icons/Nada"));

    SpriteRecipe broken;
    broken.shape = SpriteShape::Svg;
    broken.width = broken.height = 48;
    broken.file = "Icons/Roto";
    const RgbaImage image = RasterizeSprite(broken, 2.0f, SpritePainters{nullptr, &images}, 1024);
    EXPECT_EQ(image.width, 96) << "the sprite keeps its place";
    EXPECT_EQ(InkOf(image).pixels, 0) << "and shows nothing";
  }
  Resources::Install(&shipped);
}

}  // namespace
}  // namespace platform::testing
