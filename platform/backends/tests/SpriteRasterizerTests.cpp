/*
 * Draws small sprites with RasterizeSprite and reads single pixels back to check shape, colour,
 * text and size. Recipe builds the description; the other arguments give the density, a text
 * painter that may be null and the longest side allowed in pixels. At then picks a pixel by
 * fractions of the image. Pixels are four bytes, red, green, blue and alpha, with the colours
 * already multiplied by alpha. BlockPainter draws solid blocks instead of letters, which makes the
 * text's place and size predictable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backends/SpriteRasterizer.h"
#include "platform/ui/Flags.h"

namespace platform {
namespace {

// An empty color2, which the cases also pass as {}, leaves the recipe without a second colour. The
// outline is the width of the band for a Ring and of the border for a RoundRect, and corner is the
// radius, both in pixels at density 1.
SpriteRecipe Recipe(SpriteShape shape, int width, int height, Color color = Color::White(),
                    std::optional<Color> color2 = std::nullopt, int outline = 0, int corner = 0) {
  SpriteRecipe recipe;
  recipe.name = "test";
  recipe.shape = shape;
  recipe.width = width;
  recipe.height = height;
  recipe.color = color;
  recipe.color2 = color2;
  recipe.outline = outline;
  recipe.corner = corner;
  return recipe;
}

// The pixel under a point given as fractions of the image, from the top-left.
const std::uint8_t* At(const RgbaImage& image, float fx, float fy) {
  // A fraction of 1.0 would land one past the last column, so it is clamped; at width 64, 0.98
  // gives column 62. Only the upper end is clamped, so fractions must not be negative.
  const int x = std::min(image.width - 1, static_cast<int>(fx * static_cast<float>(image.width)));
  const int y = std::min(image.height - 1, static_cast<int>(fy * static_cast<float>(image.height)));
  return image.At(x, y);
}

TEST(SpriteRasterizerTest, ShapesCoverWhatTheyShouldAndNothingElse) {
  struct Case {
    const char* what;
    SpriteRecipe recipe;
    float fx;
    float fy;
    // Alpha is checked as a range because a pixel on a slanted or curved edge may be only partly
    // covered. Equal limits of 0 or 255 demand a wholly empty or wholly solid pixel.
    int minAlpha;
    int maxAlpha;
  };
  // The ring's band is 6 pixels wide: 0.03 of 64 is column 1, inside it, and 0.16 is column 10, in
  // the hole. In the 64 x 32 ellipse, 0.1 and 0.1 give pixel (6, 3), about 0.8 of each half axis
  // from the centre, and 0.64 + 0.64 = 1.28 is more than 1, so it lies beyond the rim.
  const Case cases[] = {
      {"rect corner", Recipe(SpriteShape::Rect, 8, 8), 0.0f, 0.0f, 255, 255},
      {"roundrect corner", Recipe(SpriteShape::RoundRect, 64, 64, Color::White(), {}, 0, 16), 0.0f, 0.0f, 0,
       0},
      {"roundrect top edge", Recipe(SpriteShape::RoundRect, 64, 64, Color::White(), {}, 0, 16), 0.5f, 0.0f,
       255, 255},
      {"circle centre", Recipe(SpriteShape::Circle, 64, 64), 0.5f, 0.5f, 255, 255},
      {"circle corner", Recipe(SpriteShape::Circle, 64, 64), 0.05f, 0.05f, 0, 0},
      {"ellipse top", Recipe(SpriteShape::Circle, 64, 32), 0.5f, 0.02f, 200, 255},
      {"ellipse inner corner", Recipe(SpriteShape::Circle, 64, 32), 0.1f, 0.1f, 0, 0},
      {"ring hole", Recipe(SpriteShape::Ring, 64, 64, Color::White(), {}, 6), 0.5f, 0.5f, 0, 0},
      {"ring band", Recipe(SpriteShape::Ring, 64, 64, Color::White(), {}, 6), 0.03f, 0.5f, 255, 255},
      {"ring inside the band", Recipe(SpriteShape::Ring, 64, 64, Color::White(), {}, 6), 0.16f, 0.5f, 0, 0},
      {"triangle base", Recipe(SpriteShape::Triangle, 64, 64), 0.5f, 0.98f, 255, 255},
      {"triangle apex", Recipe(SpriteShape::Triangle, 64, 64), 0.5f, 0.05f, 200, 255},
      {"triangle top corner", Recipe(SpriteShape::Triangle, 64, 64), 0.05f, 0.05f, 0, 0},
      {"star centre", Recipe(SpriteShape::Star, 64, 64), 0.5f, 0.5f, 255, 255},
      {"star top point", Recipe(SpriteShape::Star, 64, 64), 0.5f, 0.02f, 100, 255},
      {"star notch between the feet", Recipe(SpriteShape::Star, 64, 64), 0.5f, 0.92f, 0, 0},
      {"text sprite without a painter",
       [] {
         // Recipe takes no text, so it is set afterwards. With a null painter no letters can be
         // drawn, and the sprite must come out empty rather than as a filled box.
         SpriteRecipe recipe = Recipe(SpriteShape::Text, 16, 16);
         recipe.text = "x";
         return recipe;
       }(),
       0.5f, 0.5f, 0, 0},
  };
  for (const Case& c : cases) {
    const RgbaImage image = RasterizeSprite(c.recipe, 1.0f, nullptr, 1024);
    // At density 1 the image has the recipe's own size. With another size the fractions would pick
    // different pixels, so the test stops here.
    ASSERT_EQ(image.width, c.recipe.width) << c.what;
    ASSERT_EQ(image.height, c.recipe.height) << c.what;
    const int alpha = At(image, c.fx, c.fy)[3];
    EXPECT_GE(alpha, c.minAlpha) << c.what;
    EXPECT_LE(alpha, c.maxAlpha) << c.what;
  }
}

TEST(SpriteRasterizerTest, EdgesAreAntiAliasedAndPremultiplied) {
  const RgbaImage image =
      RasterizeSprite(Recipe(SpriteShape::Circle, 64, 64, Color(1.0f, 0.5f, 0.0f)), 1.0f, nullptr, 1024);
  int partial = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      // Only the soft rim can show whether colours are premultiplied: at 255 the stored bytes are
      // the same either way.
      if (p[3] == 0 || p[3] == 255) continue;
      ++partial;
      EXPECT_LE(p[0], p[3]);
      // Green is 0.5, so at alpha 128 it must be near 64; without premultiplying it would stay
      // near 128.
      EXPECT_NEAR(p[1], p[3] / 2.0, 1.0);
      EXPECT_EQ(p[2], 0);
    }
  }
  // The rim is about 200 pixels long, so 64 is a low bar that a hard edge still fails.
  EXPECT_GT(partial, 64) << "a circle's rim is soft all round";
}

TEST(SpriteRasterizerTest, OutlinesAndGradientsUseTheSecondColour) {
  // Pure blue and pure red share no channel, so single bytes show which colour was used.
  const Color fill(0.0f, 0.0f, 1.0f);
  const Color second(1.0f, 0.0f, 0.0f);
  const RgbaImage outlined =
      RasterizeSprite(Recipe(SpriteShape::RoundRect, 64, 64, fill, second, 3, 8), 1.0f, nullptr, 1024);
  // Row 0 lies within the 3 pixel outline.
  EXPECT_EQ(At(outlined, 0.5f, 0.0f)[0], 255) << "the outline is the second colour";
  EXPECT_EQ(At(outlined, 0.5f, 0.0f)[2], 0);
  EXPECT_EQ(At(outlined, 0.5f, 0.5f)[2], 255) << "the inside is the first";
  EXPECT_EQ(At(outlined, 0.5f, 0.5f)[0], 0);

  const RgbaImage vertical =
      RasterizeSprite(Recipe(SpriteShape::GradientVertical, 4, 64, fill, second), 1.0f, nullptr, 1024);
  // The limit is 240 rather than 255 because the pixels at either end may already hold a trace of
  // the other colour.
  EXPECT_GT(At(vertical, 0.5f, 0.0f)[2], 240) << "vertical gradients start at the top";
  EXPECT_GT(At(vertical, 0.5f, 0.99f)[0], 240);
  const RgbaImage horizontal =
      RasterizeSprite(Recipe(SpriteShape::GradientHorizontal, 64, 4, fill, second), 1.0f, nullptr, 1024);
  EXPECT_GT(At(horizontal, 0.0f, 0.5f)[2], 240) << "horizontal gradients start at the left";
  EXPECT_GT(At(horizontal, 0.99f, 0.5f)[0], 240);
}

// A solid block as wide as the text's bytes, remembering the sizes asked for.
class BlockPainter final : public TextPainter {
 public:
  AlphaMask PaintText(std::string_view text, int pixelSize) const override {
    sizes.push_back(pixelSize);
    AlphaMask mask;
    // Half the size for each byte, halved in whole numbers first: size 13 and 8 bytes give 6 * 8 =
    // 48.
    mask.width = pixelSize / 2 * static_cast<int>(text.size());
    mask.height = pixelSize;
    mask.coverage.assign(static_cast<std::size_t>(mask.width * mask.height), 255);
    return mask;
  }
  // Mutable because PaintText is const and still has to record each call.
  mutable std::vector<int> sizes;
};

TEST(SpriteRasterizerTest, TextIsCentredInItsColourAndShrinksToFit) {
  BlockPainter painter;
  SpriteRecipe icon = Recipe(SpriteShape::Circle, 48, 48, Color(0.0f, 0.0f, 1.0f), Color::White(), 2);
  icon.text = "+";
  const RgbaImage image = RasterizeSprite(icon, 1.0f, &painter, 1024);
  // The circle's fill already has a blue byte of 255, so it is the red byte that proves white text
  // is here.
  const std::uint8_t* middle = At(image, 0.5f, 0.5f);
  EXPECT_EQ(middle[0], 255) << "a shape's text takes the second colour";
  EXPECT_EQ(middle[2], 255);
  // Row 9 of 48 is inside the circle, and above the block as long as that is no more than about 28
  // pixels high.
  EXPECT_EQ(At(image, 0.5f, 0.2f)[0], 0) << "the block is centred, leaving the top of the circle blue";

  SpriteRecipe label = Recipe(SpriteShape::Text, 48, 48, Color::Red());
  label.text = "LONGTEXT";
  // Drops the sizes asked for by the icon, so the count below is the label's alone.
  painter.sizes.clear();
  const RgbaImage fitted = RasterizeSprite(label, 1.0f, &painter, 1024);
  ASSERT_EQ(painter.sizes.size(), 2u) << "too wide at first, painted again smaller";
  // The painter's own width formula for 8 bytes, so a size of up to 13 fits.
  EXPECT_LE(painter.sizes[1] / 2 * 8, 48);
  EXPECT_EQ(At(fitted, 0.5f, 0.5f)[0], 255) << "a text sprite's text takes the first colour";
  EXPECT_EQ(At(fitted, 0.5f, 0.5f)[3], 255);
  EXPECT_EQ(At(fitted, 0.5f, 0.05f)[3], 0) << "no background behind a text sprite";
}

TEST(SpriteRasterizerTest, DensityScalesTheImageWithinTheSideLimit) {
  const SpriteRecipe button = Recipe(SpriteShape::RoundRect, 200, 64, Color::White(), {}, 0, 16);
  const RgbaImage doubled = RasterizeSprite(button, 2.0f, nullptr, 1024);
  EXPECT_EQ(doubled.width, 400);
  EXPECT_EQ(doubled.height, 128);
  EXPECT_EQ(At(doubled, 0.0f, 0.0f)[3], 0) << "the corner radius grows with the density";
  // A radius of 16 becomes 32 pixels at density 2, so the straight part of the top edge starts at
  // column 32.
  EXPECT_EQ(doubled.At(32, 0)[3], 255);

  const RgbaImage capped =
      RasterizeSprite(Recipe(SpriteShape::Circle, 100000, 50, Color::White()), 8.0f, nullptr, 500);
  // Each side is limited on its own, without keeping the proportions: 100000 x 8 is cut to 500,
  // while 50 x 8 = 400 fits.
  EXPECT_EQ(capped.width, 500);
  EXPECT_EQ(capped.height, 400);
  // NaN needs its own case, since a check like density <= 0 is false for it.
  for (const float density : {0.0f, -3.0f, std::nanf("")}) {
    EXPECT_EQ(RasterizeSprite(button, density, nullptr, 1024).width, 200) << "a bad density draws at 1";
  }
}

TEST(SpriteRasterizerTest, FlagsPutEachColourInItsPlaceInsideRoundedCorners) {
  const Color red(0.8f, 0.1f, 0.1f);
  const Color white = Color::White();
  const Color blue(0.1f, 0.2f, 0.8f);
  struct Case {
    const char* what;
    FlagPattern pattern;
    float fx;
    float fy;
    Color expected;
  };
  // The samples sit between 0.55 and 0.8 of the height, away from the light at the top and the
  // dark rim.
  const Case cases[] = {
      {"first stripe", FlagPattern::StripesVertical, 0.1f, 0.7f, red},
      {"second stripe", FlagPattern::StripesVertical, 0.3f, 0.7f, white},
      {"last stripe", FlagPattern::StripesVertical, 0.9f, 0.7f, red},
      {"on the sash", FlagPattern::Sash, 0.5f, 0.55f, white},
      {"beside the sash", FlagPattern::Sash, 0.85f, 0.75f, red},
      {"left of a tricolour", FlagPattern::TricolourVertical, 0.15f, 0.7f, red},
      {"middle of a tricolour", FlagPattern::TricolourVertical, 0.5f, 0.7f, white},
      {"right of a tricolour", FlagPattern::TricolourVertical, 0.85f, 0.7f, blue},
      {"bottom half", FlagPattern::HalvesHorizontal, 0.5f, 0.8f, white},
  };
  for (const Case& c : cases) {
    const RgbaImage image =
        RasterizeSprite(MakeFlagRecipe("F", c.pattern, red, white, blue), 2.0f, nullptr, 1024);
    ASSERT_EQ(image.width, 2 * kFlagWidth) << c.what;
    const std::uint8_t* pixel = At(image, c.fx, c.fy);
    EXPECT_EQ(pixel[3], 255) << c.what;
    // Shading may move a colour slightly, so 12 steps are allowed: 0.8 becomes 204 and passes from
    // 192 to 216.
    EXPECT_NEAR(pixel[0], c.expected.r * 255.0f, 12.0f) << c.what;
    EXPECT_NEAR(pixel[1], c.expected.g * 255.0f, 12.0f) << c.what;
    EXPECT_NEAR(pixel[2], c.expected.b * 255.0f, 12.0f) << c.what;
    EXPECT_EQ(image.At(0, 0)[3], 0) << c.what << ": the corner is rounded off";
  }
  // The top catches a little light and the rim is darker, whatever the colours.
  const RgbaImage plain =
      RasterizeSprite(MakeFlagRecipe("F", FlagPattern::Plain, red, red), 2.0f, nullptr, 1024);
  // Green is compared because this red holds only 0.1 of it, about 26, which leaves plenty of room
  // to brighten.
  EXPECT_GT(At(plain, 0.5f, 0.1f)[1], At(plain, 0.5f, 0.7f)[1]);
  // The last row is the rim, read at the middle column to stay clear of the rounded corners.
  EXPECT_LT(plain.At(plain.width / 2, plain.height - 1)[0], At(plain, 0.5f, 0.7f)[0]);
}

}  // namespace
}  // namespace platform
