/*
 * Checks the font library against the fonts really installed on the machine: which letters it
 * covers, how it measures lines, where glyph images sit and what happens to missing glyphs. The
 * fixture loads the library before each test and skips the test when no font is found. Some checks
 * accept a glyph from the fallback font and others demand it from the face's own file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backends/FontLibrary.h"
#include "platform/testing/LogCapture.h"

namespace platform {
namespace {

class FontLibraryTest : public ::testing::Test {
 protected:
  // The member below is initialised before this runs, and a skip here keeps the test body from
  // touching a null library.
  void SetUp() override {
    if (!fonts) GTEST_SKIP() << "no font is installed (fonts-roboto-unhinted, fonts-dejavu-core)";
  }
  std::unique_ptr<FontLibrary> fonts = FontLibrary::Load();
};

TEST_F(FontLibraryTest, CoversTheLettersOfEveryLanguageTheGameShips) {
  testing::LogCapture log;
  const char* samples[] = {
      "The quick brown fox jumps over the lazy dog 0123456789 €$%&@#·—–“”‘’…",
      "Español: ¿Qué? ¡Sí! ÁÉÍÓÚÜÑ áéíóúüñ",
      "Français: àâæçéèêëîïôœùûüÿ ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ «»",
      "Deutsch: äöüß ÄÖÜ ẞ",
      "Português: ãõáàâéêíóôúç ÃÕÁÀÂÉÊÍÓÔÚÇ ºª",
      "Italiano: àèéìíîòóùú ÀÈÉÌÍÎÒÓÙÚ",
      "Türkçe: çğıöşü ÇĞİÖŞÜ",
  };
  for (const char* sample : samples) {
    const std::u32string codePoints = utf8::Decode(sample);
    for (const char32_t c : codePoints) {
      // HasGlyph also accepts the fallback font; the stricter check of each face's own file comes
      // in a later test.
      EXPECT_TRUE(fonts->HasGlyph(c)) << sample << ": U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(FontLibraryTest, MeasuresWithTheFontsOwnWidthsAtEverySize) {
  const FontTextMeasurer measurer(*fonts);
  // In a fixed-width font both lines would be equally wide.
  EXPECT_GT(measurer.LineWidth("WWWW", 20), 2.5f * measurer.LineWidth("iiii", 20))
      << "proportional, not fixed";
  EXPECT_NEAR(measurer.LineWidth("Kariyer modu", 40), 2.0f * measurer.LineWidth("Kariyer modu", 20), 1e-3f)
      << "widths scale with the font size, so lines break alike on every screen";
  // Set together, A and V move closer, so the pair must be narrower than its two letters measured
  // apart.
  EXPECT_LT(measurer.LineWidth("AV", 40), measurer.LineWidth("A", 40) + measurer.LineWidth("V", 40))
      << "kerning";
  EXPECT_NEAR(measurer.LineHeight(20), 23.3f, 0.5f);
  EXPECT_EQ(measurer.LineWidth("a\tb\x01", 20), measurer.LineWidth("ab", 20))
      << "control characters take no room";
  // The literal is split because a hex escape takes in as many hex digits as follow: "\xfeb" would
  // be a single escape, not a byte and a 'b'.
  EXPECT_EQ(measurer.LineWidth("a\xff\xfe"
                               "b",
                               20),
            measurer.LineWidth("ab", 20))
      << "broken bytes neither";
}

TEST_F(FontLibraryTest, GlyphImagesSitOnTheBaseline) {
  const auto capital = fonts->RenderGlyph('A', 40);
  ASSERT_TRUE(capital);
  // `top` is measured upwards from the baseline, so a capital at size 40 should reach about 29
  // pixels.
  EXPECT_NEAR(capital->top, 0.73 * 40, 2.0) << "cap height above the baseline";
  // Top minus height is the image's lower edge: near zero for a letter standing on the baseline,
  // negative for one hanging below it.
  EXPECT_NEAR(capital->top - capital->mask.height, 0, 1) << "standing on the baseline";
  EXPECT_NEAR(capital->left, 0, 1);

  const auto descender = fonts->RenderGlyph('g', 40);
  ASSERT_TRUE(descender);
  EXPECT_LT(descender->top - descender->mask.height, -5) << "g hangs below the baseline";

  const auto space = fonts->RenderGlyph(' ', 40);
  // A blank glyph still gives a result, with an empty mask, while a missing glyph gives none at
  // all.
  ASSERT_TRUE(space);
  EXPECT_EQ(space->mask.width, 0) << "a blank glyph has no image, only an advance";
  EXPECT_GT(fonts->Advance(' '), 0.2f);
}

TEST_F(FontLibraryTest, MissingGlyphsAreLeftOutAndReportedOnce) {
  testing::LogCapture log;
  EXPECT_FALSE(fonts->RenderGlyph(U'\U0001F512', 40));
  // The second size must not warn again: the report is once per character, not once per size.
  EXPECT_FALSE(fonts->RenderGlyph(U'\U0001F512', 20));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("U+1F512"));

  // These four bytes are the UTF-8 form of U+1F512, the same missing character as above.
  EXPECT_EQ(fonts->PaintText("\xF0\x9F\x94\x92", 40).width, 0) << "nothing to paint, no placeholder box";
  const AlphaMask cross = fonts->PaintText("✕", 40);
  EXPECT_GT(cross.width, 10);
  EXPECT_GT(cross.height, 10);
  // One byte per pixel, with no padding between rows.
  EXPECT_EQ(cross.coverage.size(), static_cast<std::size_t>(cross.width * cross.height));
}

// Looks for one file at one fixed path, so Roboto installed anywhere else counts as absent and the
// test relying on this is skipped.
bool RobotoInstalled() {
  return std::filesystem::is_regular_file(
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf");
}

TEST_F(FontLibraryTest, EveryFaceHasTheLettersOfTheGamesLanguagesInItsOwnFile) {
  testing::LogCapture log;
  const std::u32string letters =
      utf8::Decode("ğĞşŞıİçÇöÖüÜ ñÑ áéíóú àèìòù âêîôû ãõ äëï ß œæ «» ¿¡ € 0123456789");
  for (const FontFace face : {FontFace::Text, FontFace::TextBold, FontFace::Display}) {
    for (const char32_t c : letters) {
      // FaceHasGlyph ignores the fallback, so a letter borrowed from another font fails here.
      EXPECT_TRUE(fonts->FaceHasGlyph(c, face))
          << FontFaceName(face) << ": U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(FontLibraryTest, FacesHaveTheirOwnMetricsAndShareTheSymbolFallback) {
  // The width comparisons below depend on Roboto's proportions, so with other fonts they are
  // skipped.
  if (!RobotoInstalled()) GTEST_SKIP() << "Roboto is not installed (fonts-roboto-unhinted)";
  const FontTextMeasurer measurer(*fonts);
  const std::string_view title = "CAMPEONATO MUNDIAL";
  const float text = measurer.LineWidth(title, 40, FontFace::Text);
  const float bold = measurer.LineWidth(title, 40, FontFace::TextBold);
  const float display = measurer.LineWidth(title, 40, FontFace::Display);
  EXPECT_EQ(measurer.LineWidth(title, 40), text) << "without a face, the text face";
  EXPECT_GT(bold, text) << "bold is wider";
  // If bold measures 500, display must stay under 460.
  EXPECT_LT(display, bold * 0.92f) << "the display face is condensed";

  // The faces lack these; they still print, in the fallback's shapes.
  for (const char32_t symbol : {U'✕', U'✓', U'▶', U'⚡'}) {
    EXPECT_FALSE(fonts->FaceHasGlyph(symbol, FontFace::Display));
    // The same symbol is missing from the face and yet printable, which shows that the fallback
    // supplied it.
    EXPECT_TRUE(fonts->HasGlyph(symbol, FontFace::Display));
    const auto image = fonts->RenderGlyph(symbol, 32, FontFace::Display);
    ASSERT_TRUE(image);
    EXPECT_GT(image->mask.width, 8);
  }
  EXPECT_EQ(fonts->Kerning('A', U'✕', FontFace::Text), 0.0f) << "no kerning across two fonts";
}

// A plain test without the fixture, so it runs even where no font is installed. Two unreadable
// paths still give one error.
TEST(FontLibraryFilesTest, UnreadableFontFilesGiveNoLibrary) {
  testing::LogCapture log;
  EXPECT_FALSE(FontLibrary::Load("/nonexistent/font.ttf", "/nonexistent/bold.ttf"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace platform
