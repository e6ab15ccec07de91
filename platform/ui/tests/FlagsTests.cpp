/*
 * Checks the flag drawing rules from three sides: which colour index a pattern gives at a point,
 * which pattern a kit type name selects, and how flag recipes end up in a sprite atlas. The kit
 * type test also reads the team table from the game data, so a new kit type there must be added to
 * the known names here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Flags.h"

namespace platform::testing {
namespace {

TEST(Flags, EachPatternPutsItsColoursWhereTheyBelong) {
  struct Case {
    FlagPattern pattern;
    float u;
    float v;
    int color;
  };
  // Points lie well inside a band, apart from edge cases. The Sash rows take the centre and two
  // corners where u + v is 1, then two points off that diagonal. For Checks, moving from the first
  // point along either u or v changes the colour. The last row has v at exactly 1.0, which must
  // stay in the third band instead of giving index 3.
  const Case cases[] = {
      {FlagPattern::Plain, 0.9f, 0.9f, 0},
      {FlagPattern::StripesVertical, 0.1f, 0.5f, 0},
      {FlagPattern::StripesVertical, 0.3f, 0.5f, 1},
      {FlagPattern::StripesVertical, 0.95f, 0.1f, 0},
      {FlagPattern::StripesHorizontal, 0.5f, 0.1f, 0},
      {FlagPattern::StripesHorizontal, 0.5f, 0.3f, 1},
      {FlagPattern::HalvesVertical, 0.25f, 0.5f, 0},
      {FlagPattern::HalvesVertical, 0.75f, 0.5f, 1},
      {FlagPattern::HalvesHorizontal, 0.5f, 0.25f, 0},
      {FlagPattern::HalvesHorizontal, 0.5f, 0.75f, 1},
      {FlagPattern::Sash, 0.5f, 0.5f, 1},
      {FlagPattern::Sash, 0.02f, 0.98f, 1},
      {FlagPattern::Sash, 0.98f, 0.02f, 1},
      {FlagPattern::Sash, 0.1f, 0.1f, 0},
      {FlagPattern::Sash, 0.9f, 0.9f, 0},
      {FlagPattern::Checks, 0.05f, 0.1f, 0},
      {FlagPattern::Checks, 0.22f, 0.1f, 1},
      {FlagPattern::Checks, 0.05f, 0.35f, 1},
      {FlagPattern::TricolourVertical, 0.1f, 0.5f, 0},
      {FlagPattern::TricolourVertical, 0.5f, 0.5f, 1},
      {FlagPattern::TricolourVertical, 0.9f, 0.5f, 2},
      {FlagPattern::TricolourHorizontal, 0.5f, 0.1f, 0},
      {FlagPattern::TricolourHorizontal, 0.5f, 0.9f, 2},
      {FlagPattern::TricolourHorizontal, 0.5f, 1.0f, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlagColorIndex(c.pattern, c.u, c.v), c.color)
        << "pattern " << static_cast<int>(c.pattern) << " at " << c.u << ", " << c.v;
  }
}

TEST(Flags, KitTypesNameTheirPatternAndTheWorldDataUsesOnlyKnownOnes) {
  EXPECT_EQ(FlagPatternForKit("Liso"), FlagPattern::Plain);
  EXPECT_EQ(FlagPatternForKit("Rayas"), FlagPattern::StripesVertical);
  EXPECT_EQ(FlagPatternForKit(" rayas "), FlagPattern::StripesVertical);
  EXPECT_EQ(FlagPatternForKit("Banda"), FlagPattern::Sash);
  EXPECT_EQ(FlagPatternForKit("Cuadros"), FlagPattern::Checks);
  EXPECT_EQ(FlagPatternForKit("Aros"), FlagPattern::StripesHorizontal);
  // A name without a pattern of its own falls back to Plain.
  EXPECT_EQ(FlagPatternForKit("Lunares"), FlagPattern::Plain);

  // Set up before the resources are asked for the team table.
  TestWorld world;
  const std::optional<std::string> teams = Resources::Current().TextAsset("Data_Equipos");
  ASSERT_TRUE(teams);
  const std::set<std::string> known = {"Liso", "Rayas", "Banda", "Cuadros", "Aros", "Mitades"};
  for (const auto& row : text::SplitTable(*teams, "id")) {
    // Column 6 holds the kit type, so a shorter row must stop the test before it is read.
    ASSERT_GT(row.size(), 6u);
    EXPECT_EQ(known.count(std::string(text::Trim(row[6]))), 1u) << "kit type " << row[6] << " of " << row[0];
  }
}

TEST(Flags, FlagRecipesMakeAnAtlasByCode) {
  LogCapture log;
  const Color sky(0.46f, 0.67f, 0.86f);
  std::vector<SpriteRecipe> recipes;
  recipes.push_back(MakeFlagRecipe("ARG", FlagPatternForKit("Rayas"), sky, Color::White()));
  recipes.push_back(MakeFlagRecipe("PER", FlagPattern::Sash, Color::White(), Color::Red()));
  // Repeats the name ARG with other colours; the checks below show that the first recipe is kept
  // and the second is reported as a problem.
  recipes.push_back(MakeFlagRecipe("ARG", FlagPattern::Plain, Color::Red(), Color::Red()));
  const SpriteAtlas atlas = SpriteAtlas::FromRecipes("Banderas", std::move(recipes));
  ASSERT_EQ(atlas.Sprites().size(), 2u);
  EXPECT_EQ(atlas.Problems().size(), 1u) << "the second ARG";
  const SpriteRecipe* arg = atlas.Find("ARG");
  ASSERT_NE(arg, nullptr);
  EXPECT_EQ(arg->shape, SpriteShape::Flag);
  EXPECT_EQ(arg->pattern, FlagPattern::StripesVertical);
  EXPECT_EQ(arg->color, sky);
  EXPECT_EQ(arg->color2, Color::White());
  // Compares the aspect ratio by cross-multiplying, which avoids a division.
  EXPECT_EQ(arg->width * kFlagHeight, arg->height * kFlagWidth);
}

}  // namespace
}  // namespace platform::testing
