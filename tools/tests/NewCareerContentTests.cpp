// The new-career screen's content: the world map places every national team on its own
// confederation's land, every team has a flag, and the shirt's pattern and shading layers never
// draw outside the shirt they are stacked on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameScenes.h"
#include "platform/backends/SpriteRasterizer.h"
#include "platform/backends/SvgImages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UISprite.h"
#include "tools/tests/ShippedAtlas.h"

namespace {

using platform::RgbaImage;
using platform::SpriteAtlas;

// By the team table's continent number, 1 to 6.
constexpr std::array<std::string_view, 6> kRegions = {"AFC", "CAF", "Concacaf", "Conmebol", "OFC", "UEFA"};
// Half of the 640 by 256 region drawings. Locator positions count from the map's centre, so a
// position is on the map while it stays within these two limits, and adding them turns it into
// image pixels.
constexpr float kHalfWidth = 320.0f;
constexpr float kHalfHeight = 128.0f;

// One row of the team table, from its cells 0, 4, 5 and 6.
struct Team {
  std::string id;
  int continent = 0;
  bool enabled = false;
  std::string kit;
};

// A missing table gives an empty list instead of a failure here, so a caller that needs teams has
// to check the size itself.
std::vector<Team> Teams() {
  std::vector<Team> teams;
  const std::optional<std::string> table = platform::Resources::Current().TextAsset("Data_Equipos");
  if (!table) return teams;
  for (const auto& row : platform::text::SplitTable(*table, "id")) {
    // Cell 6 is read below, so a shorter row cannot be used.
    if (row.size() < 7) continue;
    // A continent that is not a number becomes 0, which is outside 1 to 6 and is later reported as
    // off its land.
    teams.push_back(
        {std::string(row[0]), std::atoi(std::string(row[4]).c_str()), row[5] == "TRUE", std::string(row[6])});
  }
  return teams;
}

class NewCareerContent : public ::testing::Test {
 protected:
  // The map carries the game's own components.
  NewCareerContent() { brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components()); }
  const SpriteAtlas& Atlas() { return ShippedAtlas(world); }
  // The sprite of that atlas at its own size; empty when it is missing.
  RgbaImage Draw(std::string_view atlas, std::string_view sprite) {
    const platform::SpriteRecipe* recipe = ShippedAtlas(world, atlas).Find(std::string(sprite));
    if (!recipe) return {};
    // Scale 1 keeps the sprite's own size, which the tests need to compare pixels by position.
    return platform::RasterizeSprite(*recipe, 1.0f, {nullptr, &images}, 1024);
  }

  platform::testing::TestWorld world;
  platform::SvgImages images;
};

// Whether the image has ink within `radius` pixels of (x, y): a capital on a coast or a small
// island may sit just off the simplified outline.
bool InkNear(const RgbaImage& image, float x, float y, int radius) {
  // Locator positions are fractional, so the nearest pixel becomes the centre of the search.
  const int cx = static_cast<int>(std::lround(x));
  const int cy = static_cast<int>(std::lround(y));
  // The search square is cut at the image's borders, so a point near an edge never reads outside.
  // An empty image has no rows to visit and gives false.
  for (int py = std::max(0, cy - radius); py <= std::min(image.height - 1, cy + radius); ++py) {
    for (int px = std::max(0, cx - radius); px <= std::min(image.width - 1, cx + radius); ++px) {
      // Only pixels at least half opaque count as land; a faint anti-aliased fringe does not.
      if (image.At(px, py)[3] >= 128) return true;
    }
  }
  return false;
}

std::string Join(const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) joined += (joined.empty() ? "" : " ") + id;
  return joined;
}

TEST_F(NewCareerContent, EveryTeamHasAFlagAndALocatorOnItsConfederationsLand) {
  platform::PrefabInstance map = platform::Resources::Current().InstantiatePrefab("Widgets/MapaMundi");
  ASSERT_NE(map.root, nullptr);
  // These failures do not stop the test, so the prefab's problems are listed along with the team
  // checks.
  for (const auto& problem : map.problems) ADD_FAILURE() << problem.Line();
  const platform::GameObject* locators = map.root->FindChild("LocalizadoresMapa");
  ASSERT_NE(locators, nullptr);

  // Indexed by continent number minus one, the order of kRegions.
  std::array<RgbaImage, kRegions.size()> land;
  for (std::size_t i = 0; i < kRegions.size(); ++i) {
    const std::string name(kRegions[i]);
    const platform::GameObject* region = map.root->FindChild(name);
    // A missing region also ends as a null sprite, so one assertion covers both cases.
    const auto* sprite = region ? region->GetComponent<platform::UISprite>() : nullptr;
    ASSERT_NE(sprite, nullptr) << "region " << name;
    land[i] = Draw(sprite->AtlasName(), sprite->SpriteName());
    // A drawing of another size would put the pixel conversion below out of step with the
    // locators.
    ASSERT_EQ(land[i].width, 640) << "the map's " << name << " drawing";
    ASSERT_EQ(land[i].height, 256) << "the map's " << name << " drawing";
  }

  const std::vector<Team> teams = Teams();
  // Without this, an unread table would leave the loop empty and the test would pass.
  ASSERT_GT(teams.size(), 60u);
  // Teams are collected by kind of problem, so one run names all of them instead of stopping at
  // the first.
  std::vector<std::string> noFlag, noLocator, offMap, offLand;
  for (const Team& team : teams) {
    if (!team.enabled) continue;
    // There is no continue here: a team without a flag still has its locator checked.
    if (!Atlas().Has(team.id)) noFlag.push_back(team.id);
    const platform::GameObject* locator = locators->FindChild(team.id);
    if (!locator) {
      noLocator.push_back(team.id);
      continue;
    }
    const platform::Vector3& at = locator->GetTransform().LocalPosition();
    if (std::fabs(at.x) > kHalfWidth || std::fabs(at.y) > kHalfHeight) {
      offMap.push_back(team.id);
      continue;
    }
    // Tested before InkNear, because the short-circuit below keeps continent 0 or 7 from indexing
    // outside land.
    const bool known = team.continent >= 1 && team.continent <= static_cast<int>(kRegions.size());
    // Image rows count downwards while the map's y counts upwards, hence the subtraction. A
    // locator at (-100, 50) is looked up at pixel (220, 78), give or take 3 pixels.
    if (!known || !InkNear(land[static_cast<std::size_t>(team.continent - 1)], at.x + kHalfWidth,
                           kHalfHeight - at.y, 3)) {
      offLand.push_back(team.id);
    }
  }
  EXPECT_TRUE(noFlag.empty()) << "no flag sprite: " << Join(noFlag);
  EXPECT_TRUE(noLocator.empty()) << "no locator: " << Join(noLocator);
  EXPECT_TRUE(offMap.empty()) << "outside the map: " << Join(offMap);
  EXPECT_TRUE(offLand.empty()) << "not on their confederation's land: " << Join(offLand);
}

TEST_F(NewCareerContent, KitPatternsAndShadingStayOnTheShirt) {
  // The fixed names are checked even if no team wears them; the set drops those that teams add
  // again.
  std::set<std::string> layers = {"Kit_Rayas",   "Kit_Aros",    "Kit_Banda",
                                  "Kit_Cuadros", "Kit_Mitades", "CamisetaSombra"};
  for (const Team& team : Teams()) {
    // Liso is the one kit that needs no layer. Disabled teams count here too.
    if (team.kit != "Liso") layers.insert("Kit_" + team.kit);
  }
  const RgbaImage shirt = Draw("Kit", "Camiseta");
  ASSERT_GT(shirt.width, 0) << "no shirt drawing";

  for (const std::string& name : layers) {
    const RgbaImage layer = Draw("Kit", name);
    ASSERT_GT(layer.width, 0) << name << " is not drawn";
    // Layer and shirt are compared at the same coordinates, so their sizes have to agree first.
    ASSERT_EQ(layer.width, shirt.width) << name;
    ASSERT_EQ(layer.height, shirt.height) << name;
    // Over a shirt pixel of alpha 100, a layer alpha of 124 passes and 125 counts as outside.
    int outside = 0;
    int inked = 0;
    for (int y = 0; y < shirt.height; ++y) {
      for (int x = 0; x < shirt.width; ++x) {
        const int alpha = layer.At(x, y)[3];
        inked += alpha > 0 ? 1 : 0;
        // Edges may differ by their anti-aliasing, never by more.
        outside += alpha > shirt.At(x, y)[3] + 24 ? 1 : 0;
      }
    }
    // A fully transparent layer would pass the check for stray pixels, so it is caught separately.
    EXPECT_GT(inked, 0) << name << " draws nothing";
    EXPECT_EQ(outside, 0) << name << " draws " << outside << " pixels off the shirt";
  }
}

}  // namespace
