/*
 * Checks how a label turns raw text into coloured runs and printed lines, and how its size
 * follows. Text comes either directly or through a localization key that is looked up again when
 * the language changes. Markup is removed before lines are broken, so runs and lines both refer to
 * the shown text. Widths come from the built-in measurer unless a test installs another, which is
 * shared by all labels and has to be removed again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// "text@RRGGBB" per run, "text@tint" where the label's own colour shows.
std::vector<std::string> Describe(const UILabel& label) {
  std::vector<std::string> runs;
  for (const TextRun& run : label.Runs()) {
    // A run whose tag happens to equal the label's colour is also described as 'tint', so cases
    // need tag colours that differ from it.
    const bool tint = run.color == label.Tint();
    EXPECT_EQ(run.color.a, label.Tint().a) << "every run fades with the label";
    runs.push_back(run.text + "@" + (tint ? std::string("tint") : text::FormatHexColor(run.color)));
  }
  return runs;
}

std::vector<std::string> Lines(const UILabel& label) {
  std::vector<std::string> lines;
  // Start and length are byte offsets into the shown text, which is why substr also works for
  // lines with 'ñ'.
  for (const PrintedLine& line : label.PrintedLines())
    lines.push_back(label.ShownText().substr(line.start, line.length));
  return lines;
}

class UILabelTest : public ::testing::Test {
 protected:
  UILabel& NewLabel() { return anchor.CreateChild("label").AddComponent<UILabel>(); }

  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
};

TEST_F(UILabelTest, MarkupSplitsTheTextIntoColouredRuns) {
  struct Case {
    const char* raw;
    const char* shown;
    std::vector<std::string> runs;
  };
  // Tags nest like a stack: in the third case the first [-] returns from 00FF00 to FF0000 and the
  // second to the label's own colour. A [-] with nothing open is swallowed. Anything but exactly
  // six hex digits stays visible as text, and so does a bracket in front of a valid tag.
  const std::vector<Case> cases = {
      {"plain", "plain", {"plain@tint"}},
      {"[ff0000]red[-] back", "red back", {"red@FF0000", " back@tint"}},
      {"[FF0000]a[00ff00]b[-]c[-]d", "abcd", {"a@FF0000", "b@00FF00", "c@FF0000", "d@tint"}},
      {"[0000ff]open to the end", "open to the end", {"open to the end@0000FF"}},
      {"[-]extra close[-]", "extra close", {"extra close@tint"}},
      {"[zz]x", "[zz]x", {"[zz]x@tint"}},
      {"[ff0000", "[ff0000", {"[ff0000@tint"}},
      {"[ff00zz]x[-]", "[ff00zz]x", {"[ff00zz]x@tint"}},
      {"[ff00001]x", "[ff00001]x", {"[ff00001]x@tint"}},
      {"[[ff0000]x]", "[x]", {"[@tint", "x]@FF0000"}},
      {"ñ[00ff00]ü[-]", "ñü", {"ñ@tint", "ü@00FF00"}},
      {"", "", {}},
  };
  UILabel& label = NewLabel();
  // Half transparent, so that Describe can tell whether tagged runs take over the label's alpha.
  label.Tint({1.0f, 1.0f, 1.0f, 0.5f});
  for (const Case& c : cases) {
    label.Text(c.raw);
    EXPECT_EQ(label.Text(), c.raw);
    EXPECT_EQ(label.ShownText(), c.shown) << c.raw;
    EXPECT_THAT(Describe(label), ElementsAreArray(c.runs)) << c.raw;
  }

  label.Text("[ff0000]x[-]");
  // Switching markup off must rebuild the runs of the text already set, as no new text is given.
  label.SupportMarkup(false);
  EXPECT_EQ(label.ShownText(), "[ff0000]x[-]");
  EXPECT_THAT(Describe(label), ElementsAre("[ff0000]x[-]@tint"));
}

TEST_F(UILabelTest, ABoundLabelFollowsTheLanguageUntilItIsGivenPlainText) {
  Localization& texts = Localization::Current();
  ASSERT_TRUE(
      texts.LoadTable("key,English,Spanish\nGoals,$n goals for $team,$n goles para $team\n"
                      "Title,Squad,Plantilla\n"));
  UILabel& title = NewLabel();
  UILabel& goals = NewLabel();
  title.Key("Title");
  // Arguments are filled in before the markup is read, so the tags inside the team name colour it
  // and are not shown.
  goals.Key("Goals", {{"$n", "3"}, {"$team", "[ff0000]Rayo[-]"}});
  EXPECT_EQ(title.Text(), "Squad");
  EXPECT_EQ(goals.ShownText(), "3 goals for Rayo");

  ASSERT_TRUE(texts.SetLanguage("Spanish"));
  EXPECT_EQ(title.Text(), "Plantilla");
  EXPECT_EQ(goals.ShownText(), "3 goles para Rayo");
  // Nine letters of 11 units make 99, where 'Squad' took 55.
  EXPECT_EQ(title.Width(), 9 * 0.55f * 20) << "the size follows the new text";

  // Giving plain text drops the key, so the next language change leaves this label alone.
  title.Text("Fixed");
  EXPECT_TRUE(title.Key().empty());
  ASSERT_TRUE(texts.SetLanguage("English"));
  EXPECT_EQ(title.Text(), "Fixed");
  EXPECT_EQ(goals.ShownText(), "3 goals for Rayo");

  // Other objects may be subscribed as well, so the difference is checked and not the total.
  const std::size_t before = texts.LanguageChanged.Count();
  Destroy(goals.GetGameObject());
  world.Frame();
  EXPECT_EQ(texts.LanguageChanged.Count(), before - 1) << "the subscription ends with the label";
  // Announces another change with the label gone; a subscription left behind would call into a
  // destroyed object.
  EXPECT_TRUE(texts.SetLanguage("Spanish"));
}

// Uses a bare engine in place of the fixture, because the test needs a process without
// localization. The key then serves as the text and its arguments are ignored.
TEST(UILabelWithoutTexts, ShowsTheKey) {
  Engine engine;
  ASSERT_FALSE(Localization::IsInstalled());
  UILabel& label = engine.CreateObject("label").AddComponent<UILabel>();
  label.Key("Menu_Play", {{"$x", "1"}});
  EXPECT_EQ(label.Text(), "Menu_Play");
}

TEST_F(UILabelTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
  using Overflow = UILabel::Overflow;
  // The built-in measurer at size 20: 11 units a code point, lines 24 apart.
  struct Case {
    Overflow overflow;
    Vector2 size;
    int maxLines;
    const char* text;
    std::vector<std::string> lines;
    int fontSize;
  };
  // At width 80, 'one two' takes 77 and 'three' no longer fits; the space at the break is dropped.
  // Words that are too long are cut, with at least one code point per line even at width 0.
  // Clamping to height 50 leaves two lines of 24, and height 10 still prints one. Shrinking looks
  // for the largest size that fits: 13 code points need 107.25 at size 15 but 114.4 at 16, too
  // much for 110.
  const std::vector<Case> cases = {
      {Overflow::ResizeFreely, {10, 10}, 0, "no wrapping at all", {"no wrapping at all"}, 20},
      {Overflow::ResizeFreely, {10, 10}, 0, "ab\ncd\r\n\nx", {"ab", "cd", "", "x"}, 20},
      {Overflow::ResizeHeight, {80, 10}, 0, "one two three", {"one two", "three"}, 20},
      {Overflow::ResizeHeight, {100, 10}, 0, "  lead  spaces stay", {"  lead", "spaces", "stay"}, 20},
      // An indent wider than the line breaks like a word.
      {Overflow::ResizeHeight, {33, 10}, 0, "     ab", {"   ", "  a", "b"}, 20},
      {Overflow::ResizeHeight, {33, 10}, 0, "abcdefg", {"abc", "def", "g"}, 20},
      {Overflow::ResizeHeight, {22, 10}, 0, "ñññññ", {"ññ", "ññ", "ñ"}, 20},
      {Overflow::ResizeHeight, {0, 10}, 0, "ab", {"a", "b"}, 20},
      {Overflow::ResizeHeight, {200, 10}, 2, "a\nb\nc", {"a", "b"}, 20},
      {Overflow::ClampContent, {200, 50}, 0, "a\nb\nc", {"a", "b"}, 20},
      {Overflow::ClampContent, {200, 10}, 0, "a\nb", {"a"}, 20},
      {Overflow::ShrinkContent, {110, 24}, 0, "aaaa bbbb ccc", {"aaaa bbbb ccc"}, 15},
      {Overflow::ShrinkContent, {60, 100}, 1, "aaa bbb", {"aaa bbb"}, 15},
      {Overflow::ShrinkContent, {200, 100}, 0, "fits", {"fits"}, 20},
      {Overflow::ResizeHeight, {100, 10}, 0, "", {}, 20},
  };
  UILabel& label = NewLabel();
  for (const Case& c : cases) {
    label.OverflowMode(c.overflow);
    // Set again for each case, because the resizing modes overwrite the widget's size.
    label.Size(c.size.x, c.size.y);
    label.MaxLines(c.maxLines);
    label.Text(c.text);
    EXPECT_THAT(Lines(label), ElementsAreArray(c.lines)) << c.text;
    EXPECT_EQ(label.PrintedFontSize(), c.fontSize) << c.text;
  }
}

TEST_F(UILabelTest, ResizingModesMakeTheWidgetTakeThePrintedSize) {
  UILabel& label = NewLabel();
  label.Text("Hello\nyou");
  // Five code points of 11 and two lines of 24, available without running a frame.
  EXPECT_EQ(label.PrintedSize(), Vector2(55, 48));
  EXPECT_EQ(Vector2(label.Width(), label.Height()), Vector2(55, 48));

  label.OverflowMode(UILabel::Overflow::ResizeHeight);
  // The width of 33 is kept and holds three code points; the height of 0 is replaced by that of
  // the three lines.
  label.Size(33, 0);
  world.Frame();  // a width set from outside is followed by the next late update
  EXPECT_EQ(Vector2(label.Width(), label.Height()), Vector2(33, 3 * 24));  // "Hel", "lo", "you"

  label.OverflowMode(UILabel::Overflow::ClampContent);
  label.Size(300, 5);
  world.Frame();
  EXPECT_EQ(Vector2(label.Width(), label.Height()), Vector2(300, 5)) << "clamping keeps the widget's size";
}

TEST_F(UILabelTest, AnInstalledMeasurerReplacesTheApproximation) {
  // Counts bytes and ignores the font size, which gives round numbers for plain ASCII text.
  struct Monospace10 : TextMeasurer {
    float LineWidth(std::string_view line, int) const override {
      return 10.0f * static_cast<float>(line.size());
    }
    float LineHeight(int) const override { return 10.0f; }
  } measurer;
  UILabel& label = NewLabel();
  label.Text("abc");
  // The label was already measured as 33 by 24, so the new measurer has to reach existing text
  // too. Only a pointer is handed over, and the measurer must live until it is replaced.
  TextMeasurer::Install(&measurer);
  EXPECT_EQ(label.PrintedSize(), Vector2(30, 10));
  world.Frame();
  EXPECT_EQ(label.Width(), 30);
  // The measurer is a local object, so it has to be uninstalled before the test returns and later
  // tests measure text.
  TextMeasurer::Install(nullptr);
  EXPECT_EQ(label.PrintedSize(), Vector2(33, 24));
}

}  // namespace
}  // namespace platform::testing
