/*
 * Checks how comma-separated sprite tables become recipes and how widgets look those recipes up by
 * atlas and sprite name. The parser tests feed text to SpriteAtlas::Parse and read back both
 * results, the accepted sprites and the list of problems, since a bad row costs only itself. Two
 * tests run the data files on disk through the same parser, so editing those tables can fail them
 * without a code change. The fixture tests at the end go through UISprite instead, which resolves
 * its names against the shipped atlases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reduces an atlas to its sprite names in the order Sprites() gives them, so one matcher can show
// which rows survived and in what order.
std::vector<std::string> Names(const SpriteAtlas& atlas) {
  std::vector<std::string> names;
  for (const SpriteRecipe& sprite : atlas.Sprites()) names.push_back(sprite.name);
  return names;
}

TEST(SpriteAtlas, ReadsGoodRowsAndSkipsEachBadOneWithALineNamingIt) {
  LogCapture log;
  const SpriteAtlas atlas =
      SpriteAtlas::Parse("Test",
                         "sprite,shape,width,height,color,color2,outline,corner,border,text\n"
                         "Button, roundrect ,200,64,2e9e4f,1E6B35,2,16,20,\n"
                         "Tick,text,48,48,2E9E4F,,,,,✓\r\n"
                         "\n"
                         "Hex,hexagon,10,10,FFFFFF\n"
                         "Wide,rect,abc,10,FFFFFF\n"
                         "Flat,rect,10,0,FFFFFF\n"
                         "Pale,rect,10,10,FFFFFG\n"
                         "Edge,rect,10,10,FFFFFF,12345\n"
                         "Thin,ring,10,10,FFFFFF,,-1\n"
                         ",rect,10,10,FFFFFF\n"
                         "Button,circle,10,10,FFFFFF\n"
                         "Mute,text,10,10,FFFFFF\n"
                         "Long,rect,10,10,FFFFFF,,,,,,surplus\n"
                         "sprite,shape,width,height,color\n"
                         "Dot,circle,8,8,000000\n");
  EXPECT_THAT(Names(atlas), ElementsAre("Button", "Tick", "Dot"));
  // An ASSERT, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(atlas.Problems().size(), 10u);
  EXPECT_EQ(log.Count(LogLevel::Error), 10u);
  EXPECT_THAT(atlas.Problems()[0], HasSubstr("'Test' line 5 ('Hex'): unknown shape 'hexagon'"));
  EXPECT_THAT(atlas.Problems()[6], HasSubstr("line 11: no sprite name"));
  EXPECT_THAT(atlas.Problems()[7], HasSubstr("line 12 ('Button'): the name is taken"));

  const SpriteRecipe* button = atlas.Find("Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->shape, SpriteShape::RoundRect);
  EXPECT_EQ(button->width, 200);
  EXPECT_EQ(button->height, 64);
  EXPECT_EQ(button->color, Color(0x2E / 255.0f, 0x9E / 255.0f, 0x4F / 255.0f));
  ASSERT_TRUE(button->color2.has_value());
  EXPECT_EQ(button->outline, 2);
  EXPECT_EQ(button->corner, 16);
  EXPECT_EQ(button->border, 20);
  EXPECT_EQ(atlas.Find("Tick")->text, "✓");
  EXPECT_FALSE(atlas.Find("Dot")->color2.has_value());
}

// The row lists height before width, 20 then 10, so reading by fixed position would swap them.
TEST(SpriteAtlas, ColumnsGoByTheHeader) {
  LogCapture log;
  const SpriteAtlas reordered =
      SpriteAtlas::Parse("A", "sprite,color,height,width,shape\nDot,FF0000,20,10,circle\n");
  ASSERT_TRUE(reordered.Has("Dot"));
  EXPECT_EQ(reordered.Find("Dot")->width, 10);
  EXPECT_EQ(reordered.Find("Dot")->height, 20);
  EXPECT_TRUE(reordered.Problems().empty());

  // A header without a required column gives one problem and no sprites, even though the row
  // beneath it is well formed.
  const SpriteAtlas unusable = SpriteAtlas::Parse("B", "sprite,width,height,color\nDot,10,10,FF0000\n");
  EXPECT_TRUE(unusable.Sprites().empty());
  EXPECT_THAT(unusable.Problems(), ElementsAre(HasSubstr("no 'shape' column")));
}

TEST(SpriteAtlas, EveryShippedAtlasReadsWithoutAProblem) {
  // The listing does not go into subfolders, and directory_iterator throws if the folder does not
  // exist, which fails the test.
  const std::filesystem::path folder = std::filesystem::path(BRIVANTIX_DATA_DIR) / "Atlases";
  std::size_t atlases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    // Binary mode hands the parser the bytes as they are on disk, with no translation of line
    // endings on any platform.
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const SpriteAtlas atlas = SpriteAtlas::Parse(entry.path().stem().string(), text.str());
    // ElementsAre() with no arguments matches an empty list, and on failure it prints the problems
    // themselves instead of just a count.
    EXPECT_THAT(atlas.Problems(), ElementsAre()) << entry.path();
    EXPECT_FALSE(atlas.Sprites().empty()) << entry.path();
    ++atlases;
  }
  // Without this count a folder holding no .txt files would pass, as the loop would check nothing.
  EXPECT_GE(atlases, 1u);
}

// Covers the rules that depend on the shape: an svg needs a file, a flag with a pattern needs
// color2, and a plain flag needs neither. Rows may stop early, as Bare and Plain do, and the
// columns they leave out count as empty.
TEST(SpriteAtlas, SvgAndFlagRowsNameTheirFilePatternAndColours) {
  LogCapture log;
  const SpriteAtlas atlas = SpriteAtlas::Parse(
      "Style",
      "sprite,shape,width,height,color,color2,outline,corner,border,text,file,pattern,color3\n"
      "Coin,svg,64,64,,,,,,,Icons/Moneda,,\n"
      "Slot,svg,64,64,808080,,,,,,Icons/Botas,,\n"
      "Bare,svg,64,64\n"
      "Stripes,flag,60,40,FF0000,FFFFFF,1,5,,,,stripes-v,\n"
      "Tricolour,flag,60,40,009246,FFFFFF,,,,,,tricolour-v,CE2B37\n"
      "Zigzag,flag,60,40,FF0000,FFFFFF,,,,,,zigzag,\n"
      "Lonely,flag,60,40,FF0000,,,,,,,sash,\n"
      "Blue,flag,60,40,0000FF,,,,,,,,00FF0\n"
      "Plain,flag,60,40,FF0000\n");
  EXPECT_THAT(Names(atlas), ElementsAre("Coin", "Slot", "Stripes", "Tricolour", "Plain"));
  // The matchers are in row order. Blue fails because 00FF0 has five hex digits, though the flag
  // has no pattern that would use a third colour.
  EXPECT_THAT(atlas.Problems(), ElementsAre(HasSubstr("'Bare'): an svg sprite needs its file"),
                                            HasSubstr("'Zigzag'): unknown pattern 'zigzag'"),
                                            HasSubstr("'Lonely'): a patterned flag needs its color2"),
                                            HasSubstr("'Blue'): bad color3")));
  EXPECT_EQ(atlas.Find("Coin")->shape, SpriteShape::Svg);
  EXPECT_EQ(atlas.Find("Coin")->file, "Icons/Moneda");
  EXPECT_EQ(atlas.Find("Coin")->color, Color::White()) << "an svg keeps its colours unless tinted";
  // Slot gives 808080 in its color column, which tints the svg; Coin leaves that column empty and
  // stays white.
  EXPECT_NE(atlas.Find("Slot")->color, Color::White());
  EXPECT_EQ(atlas.Find("Stripes")->pattern, FlagPattern::StripesVertical);
  EXPECT_EQ(atlas.Find("Tricolour")->pattern, FlagPattern::TricolourVertical);
  EXPECT_TRUE(atlas.Find("Tricolour")->color3.has_value());
  EXPECT_EQ(atlas.Find("Plain")->pattern, FlagPattern::Plain);
}

// Guards the names that code looks up by string, where a renamed row would otherwise show up only
// at run time. When a name is added to or dropped from the screens, this list has to follow by
// hand.
TEST(SpriteAtlas, TheCommonAtlasHoldsTheStyleKitAndEveryImageItNamesIsShipped) {
  const std::filesystem::path data(BRIVANTIX_DATA_DIR);
  std::ifstream file(data / "Atlases" / "Common.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const SpriteAtlas atlas = SpriteAtlas::Parse("Common", text.str());
  // The names the screens use.
  for (const char* name : {"Moneda",
                           "Energia",
                           "Rayo",
                           "Experiencia",
                           "Icon_ImageIcon_LevelFrame1",
                           "Potencia",
                           "Tecnica",
                           "TirosLibres",
                           "Entrenador",
                           "Equipo",
                           "Fans",
                           "Patrocinador",
                           "Munequera",
                           "Espinillera",
                           "Botas",
                           "Lata",
                           "LataData",
                           "LataSlot",
                           "BotasSlot",
                           "GuardSlot",
                           "SocksSlot",
                           "Trofeo",
                           "Copa",
                           "Calendario",
                           "Ajustes",
                           "Atras",
                           "Candado",
                           "Video",
                           "Regalo",
                           "Estrella",
                           "star_1",
                           "star_2",
                           "star_3",
                           "star_4",
                           "star_5",
                           "FlechaIzquierda",
                           "FlechaDerecha",
                           "FlechaArriba",
                           "FlechaAbajo",
                           "Tick",
                           "Cruz",
                           "Check",
                           "Cerrar",
                           "Switchon",
                           "Switchoff",
                           "ibtn_Shop",
                           "ibtn_Shop_pressed",
                           "BalonLogo",
                           "15Monedas",
                           "CuadradoBordes01",
                           "BotonPrimario",
                           "BotonSecundario",
                           "BotonPositivo",
                           "BotonNegativo",
                           "BotonDesactivado",
                           "PanelOscuro",
                           "Tarjeta",
                           "BarraPestanas",
                           "Pestana",
                           "PestanaActiva",
                           "PopUp",
                           "BarraProgreso",
                           "BarraProgresoRelleno",
                           "AnilloProgreso",
                           "AnilloProgresoRelleno",
                           "Pildora",
                           "Notificacion",
                           "FilaLista"}) {
    // EXPECT rather than ASSERT, so one run lists all the missing names together.
    EXPECT_TRUE(atlas.Has(name)) << name;
  }
  // Both checks below apply to svg rows alone. A border is taken from two opposite sides, so a 64
  // by 64 image can have a border of 32 at most: 2 * 32 = 64.
  for (const SpriteRecipe& recipe : atlas.Sprites()) {
    if (recipe.shape != SpriteShape::Svg) continue;
    // The file column is relative to the data folder and has no extension: Icons/Moneda stands for
    // Icons/Moneda.svg.
    EXPECT_TRUE(std::filesystem::is_regular_file(data / (recipe.file + ".svg")))
        << recipe.name << ": " << recipe.file;
    // Sliced frames keep their corners whole at any size.
    EXPECT_LE(2 * recipe.border, std::min(recipe.width, recipe.height)) << recipe.name;
  }
}

// Gives each test its own world, atlases and UI root, so sprites can be made by name with no
// further setup.
class UISpriteTest : public ::testing::Test {
 protected:
  // Adds a new child under the anchor on each call, so two calls with the same names give two
  // separate widgets. The returned reference belongs to its game object, not to the caller.
  UISprite& NewSprite(std::string atlas, std::string name) {
    auto& sprite = anchor.CreateChild("sprite").AddComponent<UISprite>();
    sprite.AtlasName(std::move(atlas));
    sprite.SpriteName(std::move(name));
    return sprite;
  }

  // Members are built in this order and destroyed in reverse, so the world exists before the
  // atlases and the anchor and outlives the atlases.
  TestWorld world;
  SpriteAtlases atlases;
  GameObject& anchor = UIRoot::Create("UI Root");
};

// Relies on BotonVerde being 200 by 64 and on Blanco existing in the shipped Common table. Neither
// is in the name list checked above, so removing one from the table fails here.
TEST_F(UISpriteTest, SpritesComeFromTheShippedAtlasByName) {
  UISprite& sprite = NewSprite("Common", "BotonVerde");
  ASSERT_NE(sprite.Recipe(), nullptr);
  EXPECT_TRUE(sprite.HasSprite("Blanco"));
  EXPECT_FALSE(sprite.HasSprite("Nothing"));
  sprite.MakePixelPerfect();
  EXPECT_EQ(Vector2(sprite.Width(), sprite.Height()), Vector2(200, 64));
}

TEST_F(UISpriteTest, AMissingAtlasOrSpriteDrawsNothingAndIsReportedOncePerName) {
  LogCapture log;
  UISprite& unknownSprite = NewSprite("Common", "Nothing");
  UISprite& sameAgain = NewSprite("Common", "Nothing");
  UISprite& unknownAtlas = NewSprite("Nowhere", "Blanco");
  // Repeats the lookups without advancing the world. Logging on each failed lookup would give nine
  // errors, well over the limit of three below.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(unknownSprite.Recipe(), nullptr);
    EXPECT_EQ(sameAgain.Recipe(), nullptr);
    EXPECT_EQ(unknownAtlas.Recipe(), nullptr);
  }
  EXPECT_TRUE(log.Contains("sprite 'Nothing' is not in the sprite atlas 'Common'"));
  EXPECT_TRUE(log.Contains("the sprite atlas 'Nowhere' is missing"));
  const std::size_t errors = log.Count(LogLevel::Error);
  EXPECT_LE(errors, 3u) << "one each, and at most one from the resources for the missing file";

  // The atlas name stays Nowhere and only the sprite name changes. Exactly one more error also
  // means that the missing file is not reported a second time.
  unknownAtlas.SpriteName("Other");
  EXPECT_EQ(unknownAtlas.Recipe(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), errors + 1) << "a new name is a new report";
  // With no recipe there is no size to copy, so the width stays at the 100 the widget had without
  // anyone setting it.
  unknownAtlas.MakePixelPerfect();
  EXPECT_EQ(unknownAtlas.Width(), 100) << "nothing to take the size from";
}

}  // namespace
}  // namespace platform::testing
