/*
 * Checks the named colours, text styles, spacing and radii that StyleKit serves, and how labels
 * use them. The tests read the kit that belongs to the test world, then often replace its contents
 * with Load, so each lookup reflects the latest Load before it. Two outcomes are checked side by
 * side: the value a caller gets for a bad name or entry, and the number of error lines it costs.
 * Two tests also swap installed globals, the resources or the text measurer, and must put them
 * back before their locals go away.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/StyleKit.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace platform::testing {
namespace {

using ::testing::IsSupersetOf;

// Turns 0 to 255 channels into the 0 to 1 floats Color holds, opaque unless an alpha is given: 128
// becomes 128 / 255, about 0.502.
Color Rgb(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

// The kit is a reference into the world, so world has to be declared first. Since gtest builds a
// new fixture for each test, what one test loads does not carry over to the next.
class StyleKitTest : public ::testing::Test {
 protected:
  TestWorld world;
  StyleKit& kit = world.Ui().Style();
};

TEST_F(StyleKitTest, TheShippedStyleReadsCleanlyAndNamesEverythingTheBuiltInOneDoes) {
  LogCapture log;
  // Both name lists are copied before Load, because afterwards the kit no longer answers for the
  // shipped file.
  const std::vector<std::string> shipped = kit.PaletteNames();
  const std::vector<std::string> shippedTypes = kit.TextStyleNames();
  EXPECT_TRUE(kit.Problems().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // An empty object overrides nothing, which leaves the built-in style to compare against. The
  // colour lookups at the end of this test also read this state.
  kit.Load("{}");
  EXPECT_THAT(shipped, IsSupersetOf(kit.PaletteNames()));
  EXPECT_THAT(shippedTypes, IsSupersetOf(kit.TextStyleNames()));
  // The colours the screens name keep their values.
  EXPECT_EQ(kit.FindColor("Selected"), Rgb(74, 206, 208));
  EXPECT_EQ(kit.FindColor("Unselected"), Rgb(186, 189, 195));
  EXPECT_EQ(kit.FindColor("colorRojo"), Rgb(217, 65, 65));
  EXPECT_EQ(kit.FindColor("gris"), Rgb(0x9A, 0xA3, 0xAF)) << "a team's name colour is a palette name";
}

TEST_F(StyleKitTest, ColoursResolveByPaletteNameOrAsLiterals) {
  struct Case {
    const char* name;
    std::optional<Color> color;
  };
  // Palette names are case-sensitive, so navy is unknown. A literal needs the # and then six or
  // eight hex digits, the last pair of eight being alpha: #FF800080 gives an alpha of 0x80, or
  // 128.
  const Case cases[] = {
      {"Navy", Rgb(0x10, 0x20, 0x39)},
      {"Scrim", Rgb(0x05, 0x0B, 0x16, 0xB3)},
      {"#ff8000", Rgb(255, 128, 0)},
      {"#FF800080", Rgb(255, 128, 0, 128)},
      {"navy", std::nullopt},
      {"Navi", std::nullopt},
      {"FF8000", std::nullopt},
      {"#FF80", std::nullopt},
      {"#FF8000G0", std::nullopt},
      {"#GG8000", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(kit.FindColor(c.name), c.color) << c.name;

  LogCapture log;
  // FindColor reports an unknown name through an empty optional, while PaletteColor always hands
  // back a colour, white here, and logs the name the first time.
  EXPECT_EQ(kit.PaletteColor("Navi"), Color::White());
  EXPECT_EQ(kit.PaletteColor("Navi"), Color::White());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line per unknown name";
  EXPECT_EQ(kit.Radius("Huge"), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  // Three steps of 8 units make 24.
  EXPECT_EQ(kit.Spacing(3), 24.0f) << "an 8-unit grid";
  EXPECT_EQ(kit.Radius("Medium"), 14.0f);
}

// The six problems are Bad, Number, the Title face, the Heading size, the spacing and the Small
// radius. An entry is taken or refused as a whole: Title's size of 40 is fine by itself, but its
// unknown face keeps the built-in Display 44.
TEST_F(StyleKitTest, BadEntriesKeepTheirBuiltInValueAndTheRestApplies) {
  LogCapture log;
  kit.Load(R"({
    "palette": {"Navy": "#000000", "Bad": "red", "Number": 5},
    "type": {"Title": {"face": "Serif", "size": 40}, "Body": {"face": "Text", "size": 18},
             "Heading": {"face": "Display", "size": 9000}},
    "spacing": -1,
    "radii": {"Small": "x", "Large": 30}
  })");
  EXPECT_EQ(kit.Problems().size(), 6u);
  EXPECT_EQ(log.Count(LogLevel::Error), 6u);
  EXPECT_EQ(kit.FindColor("Navy"), Rgb(0, 0, 0));
  // Bad has no built-in colour to fall back on, so the name stays unknown.
  EXPECT_FALSE(kit.FindColor("Bad"));
  EXPECT_EQ(kit.FindTextStyle("Title"), (TextStyle{FontFace::Display, 44}));
  EXPECT_EQ(kit.FindTextStyle("Body"), (TextStyle{FontFace::Text, 18}));
  EXPECT_EQ(kit.FindTextStyle("Heading"), (TextStyle{FontFace::Display, 32}));
  EXPECT_EQ(kit.Spacing(1), StyleKit::kDefaultSpacing);
  EXPECT_EQ(kit.Radius("Small"), 8.0f);
  EXPECT_EQ(kit.Radius("Large"), 30.0f);
}

TEST_F(StyleKitTest, AMissingOrBrokenFileLeavesTheBuiltInStyleWithOneLine) {
  // The first text is cut off in the middle; the second is valid JSON, but its root is an array
  // and not an object.
  for (const char* broken : {"{\"palette\": ", "[1, 2]", ""}) {
    // Made anew for each text, so each count starts at zero.
    LogCapture log;
    kit.Load(broken);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << broken;
    EXPECT_EQ(kit.FindColor("Navy"), Rgb(0x10, 0x20, 0x39)) << broken;
    EXPECT_EQ(kit.FindTextStyle("Title"), (TextStyle{FontFace::Display, 44})) << broken;
  }

  const std::filesystem::path empty = world.DataFolder() / "no-style";
  std::filesystem::create_directories(empty);
  Resources elsewhere(empty);
  // Fetched before Install, since afterwards Current() would return the empty folder's resources.
  Resources& shipped = Resources::Current();
  Resources::Install(&elsewhere);
  {
    LogCapture log;
    StyleKit missing;
    EXPECT_EQ(missing.FindTextStyle("Button"), (TextStyle{FontFace::Display, 28}));
    EXPECT_EQ(missing.FindColor("Coin"), Rgb(0xFF, 0xC4, 0x2E));
    missing.PaletteNames();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the missing file, once";
  }
  // Has to run before the test returns, as elsewhere is a local and the installed pointer would
  // outlive it. The checks above are EXPECTs for that reason too: a failing ASSERT would return
  // early and skip this.
  Resources::Install(&shipped);
  StyleKit::Install(&kit);
}

// Display text half as wide as the rest, so the label's face shows in its size.
class FaceMeasurer final : public TextMeasurer {
 public:
  using TextMeasurer::LineHeight;
  using TextMeasurer::LineWidth;
  // Half the font size for each byte, so GOL at size 20 is 3 * 20 * 0.5 = 30 wide. Overriding one
  // overload hides the base's others of that name, which the using lines above bring back.
  float LineWidth(std::string_view line, int fontSize) const override {
    return static_cast<float>(line.size() * static_cast<std::size_t>(fontSize)) * 0.5f;
  }
  float LineHeight(int fontSize) const override { return static_cast<float>(fontSize); }

 protected:
  // Display text is half as wide and one and a half times as tall: GOL at 44 goes from 66 by 44 to
  // 33 by 66.
  float FaceLineWidth(std::string_view line, int fontSize, FontFace face) const override {
    return LineWidth(line, fontSize) * (face == FontFace::Display ? 0.5f : 1.0f);
  }
  float FaceLineHeight(int fontSize, FontFace face) const override {
    return LineHeight(fontSize) * (face == FontFace::Display ? 1.5f : 1.0f);
  }
};

TEST_F(StyleKitTest, LabelsTakeTheirFaceAndSizeFromTheTypeScaleAndMeasureInTheirFace) {
  FaceMeasurer measurer;
  TextMeasurer::Install(&measurer);
  GameObject& anchor = UIRoot::Create("UI Root");
  UILabel& label = anchor.CreateChild("label").AddComponent<UILabel>();
  label.Text("GOL");
  EXPECT_EQ(label.Face(), FontFace::Text);
  EXPECT_EQ(label.PrintedSize(), Vector2(30.0f, 20.0f));

  EXPECT_TRUE(label.TextStyle("Title"));
  EXPECT_EQ(label.Face(), FontFace::Display);
  EXPECT_EQ(label.FontSize(), 44);
  EXPECT_EQ(label.PrintedSize(), Vector2(33.0f, 66.0f));
  // The new style shows in PrintedSize at once, but the widget's own width follows only after a
  // frame.
  world.Frame();
  EXPECT_EQ(label.Width(), 33.0f) << "a label that resizes freely takes its face's size";

  LogCapture log;
  EXPECT_FALSE(label.TextStyle("Titel"));
  EXPECT_FALSE(label.TextStyle("Titel"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(label.FontSize(), 44) << "an unknown role changes nothing";
  // The measurer is a local, while the world and its label live on until the fixture is destroyed,
  // so the pointer must be cleared here.
  TextMeasurer::Install(nullptr);
}

}  // namespace
}  // namespace platform::testing
