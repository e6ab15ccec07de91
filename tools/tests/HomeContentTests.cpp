// The home screen's, the top bars' and the level-up panel's content: every sprite and text they
// name is shipped, the texts fit a phone widget in every language, the count box takes its tint
// and the equipment tiers read apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/CopasGUI.h"
#include "menus/NivelGUI.h"
#include "platform/backends/SpriteRasterizer.h"
#include "platform/backends/SvgImages.h"
#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/SpriteAtlas.h"
#include "tools/tests/ShippedAtlas.h"

namespace {

using platform::Localization;
using platform::SpriteAtlas;
using platform::SpriteRecipe;

// Joined after each piece name to form a sprite name, as in "BotasPago01Estrellas": 3 pieces by 7
// tiers give 21 sprites.
constexpr std::array<std::string_view, 7> kTiers = {"3Estrellas",     "10Estrellas",     "15Estrellas",
                                                    "30Estrellas",    "Pago01Estrellas", "Pago02Estrellas",
                                                    "Pago03Estrellas"};
constexpr std::array<std::string_view, 3> kPieces = {"Botas", "Espinilleras", "Socks"};

struct Team {
  // Also the name of the team's flag sprite.
  std::string id;
  // Also the text key under which the team's name is looked up.
  std::string tla;
};

std::vector<Team> Teams() {
  std::vector<Team> teams;
  const std::optional<std::string> table = platform::Resources::Current().TextAsset("Data_Equipos");
  // A missing table gives an empty list rather than a failure here, so the tests assert the size
  // before they loop over the teams.
  if (!table) return teams;
  for (const auto& row : platform::text::SplitTable(*table, "id")) {
    if (row.size() > 2) teams.push_back({std::string(row[0]), std::string(row[2])});
  }
  return teams;
}

std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  // Skips UTF-8 continuation bytes, which have the form 10xxxxxx. "año" is four bytes but counts
  // as 3, so accented languages are not charged twice for a letter.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

class HomeContent : public ::testing::Test {
 protected:
  const SpriteAtlas& Atlas() { return ShippedAtlas(world); }

  // Built anew for each test before its body runs; the atlas, the team table and the texts are all
  // read while it is alive.
  platform::testing::TestWorld world;
};

TEST_F(HomeContent, EverySpriteTheScreensNameIsInTheAtlas) {
  std::vector<std::string> names = {// Empty slots and the worn-out Halloween boots.
                                    "BotasSlot", "GuardSlot", "SocksSlot", "Item_Boots_08",
                                    // Drink quick slots.
                                    "EngMax", "Energy100+habilidad", "Energy100+relacion",
                                    "Energy100+habilidad+Relacion", "LataSlot",
                                    // Count boxes and the new-piece effect.
                                    "CuadradoBordes01", "FxBonusCirculo"};
  for (const std::string_view piece : kPieces) {
    for (const std::string_view tier : kTiers) names.push_back(std::string(piece) + std::string(tier));
  }
  // Asks the game's own functions for the names, so a change in how they choose a sprite is
  // followed here. Levels that share one only repeat a check.
  for (int level = 1; level <= 50; ++level) names.emplace_back(NivelGUI::GetSpriteEscudo(level));
  for (int category = 0; category <= 4; ++category) names.emplace_back(CopasGUI::GetSpriteCopa(category));
  const std::vector<Team> teams = Teams();
  ASSERT_GT(teams.size(), 60u);
  for (const Team& team : teams) names.push_back(team.id);  // the flags

  const SpriteAtlas& atlas = Atlas();
  // Covers the whole atlas, not just the names collected above.
  EXPECT_TRUE(atlas.Problems().empty()) << "first: " << (atlas.Problems().empty() ? "" : atlas.Problems()[0]);
  for (const std::string& name : names) EXPECT_TRUE(atlas.Has(name)) << name;
  for (const Team& team : teams) {
    // A missing flag was already reported by the loop above, so it is skipped here instead of
    // being dereferenced.
    if (const SpriteRecipe* flag = atlas.Find(team.id)) {
      EXPECT_EQ(flag->shape, platform::SpriteShape::Flag) << team.id;
    }
  }
}

TEST_F(HomeContent, EveryTextTheyShowIsTranslatedAndFitsAWidget) {
  struct Group {
    std::size_t longest;  // code points in any language; 0: the label wraps or the box is wide
    std::vector<std::string> keys;
  };
  const std::vector<Group> groups = {
      {26,
       {"amateurtrainer", "profesionaltrainer", "galactictrainer", "gettrainer", "Agente_Amateur",
        "Agente_Pro", "Agente_Galactico", "Agente_Contrato"}},
      {14, {"nrgbolt", "nrghability", "nrgmotivation", "nrgfull", "level", "Exclusivo"}},
      {20, {"nextmatchM", "Tienda_Equipamiento", "Sub17", "Sub19", "Sub21", "Sub23", "WorldStar"}},
      // Detail-box prefixes, followed by a figure.
      {0,
       {"Tienda_RecuperacionNRG", "Tienda_EntrenamientoNRG", "Tienda_Salario", "Tienda_BonusGolAsis",
        "Tienda_Patrocinio"}},
  };
  // The call-up line: status, then its reason.
  const std::vector<std::pair<std::string, std::vector<std::string>>> statusLines = {
      {"1stteam", {}}, {"subtitute", {"lowenergy", "bossunhappy"}}, {"notpicked", {"lowenergy", "poorform"}}};
  const std::vector<Team> teams = Teams();
  ASSERT_GT(teams.size(), 60u);

  Localization& texts = Localization::Current();
  // A failed ASSERT inside the lambda leaves only the lambda, so one missing key does not keep the
  // others from being checked.
  auto check = [&](const std::string& key, std::size_t longest) {
    ASSERT_TRUE(texts.Has(key)) << key;
    if (longest == 0) return;
    for (const std::string_view language : Localization::kLanguages) {
      ASSERT_TRUE(texts.SetLanguage(language));
      EXPECT_LE(CodePoints(texts.Get(key)), longest) << key << " in " << language << ": " << texts.Get(key);
    }
  };
  for (const Group& group : groups) {
    for (const std::string& key : group.keys) check(key, group.longest);
  }
  for (const Team& team : teams) check(team.tla, 26);
  for (const auto& [status, reasons] : statusLines) {
    check(status, 16);
    for (const std::string& reason : reasons) {
      check(reason, 20);
      for (const std::string_view language : Localization::kLanguages) {
        // check() leaves the last language selected, so each one is set again before the two texts
        // are joined.
        ASSERT_TRUE(texts.SetLanguage(language));
        const std::string line = texts.Get(status) + " - " + texts.Get(reason);
        // Tighter than the separate limits: a 16 character status, the 3 of the separator and a 20
        // character reason make 39 and fail, though each part passes alone.
        EXPECT_LE(CodePoints(line), 36u) << language << ": " << line;
      }
    }
  }
}

// Mean colour of the sprite drawn 32 pixels wide, as a thumbnail reads at a glance.
std::array<double, 3> MeanColour(const SpriteRecipe& recipe, const platform::SvgImages& images) {
  // Pixels drawn per recipe unit: a recipe 128 wide gets 0.25. The floor of 1 avoids dividing by
  // zero.
  const float density = 32.0f / static_cast<float>(std::max(1, recipe.width));
  const platform::RgbaImage image = platform::RasterizeSprite(recipe, density, {nullptr, &images}, 256);
  std::array<double, 3> sum{};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Alpha is not read, so transparent pixels count with whatever colour they hold.
      for (std::size_t c = 0; c < 3; ++c) sum[c] += image.At(x, y)[c];
    }
  }
  // An empty image gives a mean of 0 rather than a division by zero.
  const double pixels = std::max(1, image.width * image.height);
  for (double& channel : sum) channel /= pixels;
  return sum;
}

TEST_F(HomeContent, CountBoxTakesItsTintAndEquipmentTiersReadApart) {
  const SpriteAtlas& atlas = Atlas();
  platform::SvgImages images;

  // The screens tint the count box green or red: a dark box would stay near black.
  const SpriteRecipe* box = atlas.Find("CuadradoBordes01");
  ASSERT_NE(box, nullptr);
  const platform::RgbaImage boxImage = platform::RasterizeSprite(*box, 1.0f, {nullptr, &images}, 256);
  // An image without width has no middle pixel to read.
  ASSERT_GT(boxImage.width, 0);
  const std::uint8_t* middle = boxImage.At(boxImage.width / 2, boxImage.height / 2);
  for (int c = 0; c < 3; ++c) EXPECT_GE(middle[c], 200) << "channel " << c;
  EXPECT_EQ(box->color, platform::Color::White()) << "the row keeps its colours for the screens' tint";

  for (const std::string_view piece : kPieces) {
    std::vector<std::array<double, 3>> means;
    for (const std::string_view tier : kTiers) {
      const SpriteRecipe* recipe = atlas.Find(std::string(piece) + std::string(tier));
      ASSERT_NE(recipe, nullptr) << piece << tier;
      means.push_back(MeanColour(*recipe, images));
    }
    for (std::size_t a = 0; a < means.size(); ++a) {
      // Starts after a, so each pair is compared once: 7 tiers give 21 pairs per piece.
      for (std::size_t b = a + 1; b < means.size(); ++b) {
        // Straight-line distance in RGB. Differences of 8, 8 and 4 give the root of 144, exactly
        // 12, which still fails; 8, 8 and 5 give about 12.4 and pass.
        const double distance =
            std::hypot(means[a][0] - means[b][0], means[a][1] - means[b][1], means[a][2] - means[b][2]);
        EXPECT_GT(distance, 12.0) << piece << kTiers[a] << " and " << piece << kTiers[b];
      }
    }
  }
}

}  // namespace
