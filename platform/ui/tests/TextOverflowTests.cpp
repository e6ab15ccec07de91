// Labels whose printed text spills out of their box, judged by each label's own overflow rule, with
// the built-in measurer: at size 20 a character is 11 wide and a line 24 tall.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/testing/TestWorld.h"
#include "platform/ui/TextOverflow.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace platform::testing {
namespace {

using Overflow = UILabel::Overflow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds labels with a chosen overflow rule, box and text in a world of their own. No measurer is
// installed, so sizes come from the built-in one and can be worked out by counting characters.
class TextOverflowTest : public ::testing::Test {
 protected:
  // Sets the rule, then the box, then the text. The label's printed size is not settled here; the
  // tests run a frame before judging it.
  UILabel& NewLabel(GameObject& parent, std::string name, Overflow mode, Vector2 box, std::string text) {
    UILabel& label = parent.CreateChild(std::move(name)).AddComponent<UILabel>();
    label.OverflowMode(mode);
    label.Size(box.x, box.y);
    label.Text(std::move(text));
    return label;
  }

  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
};

TEST_F(TextOverflowTest, EachOverflowRuleIsJudgedByWhatTheLabelPrints) {
  struct Case {
    const char* name;
    Overflow mode;
    Vector2 box;
    std::string text;
    int maxLines;
    bool wide;
    bool tall;
  };
  // Expected results follow from 11 by 24 for a character. JUGAR is 55 by 24, so it fits 200 by 40
  // but is too tall for a height of 20. CAMPEONATO NACIONAL has 19 characters, 209 wide, and has
  // to shrink to fit 100. W is 11 wide and cannot wrap into a column of 8.
  const Case cases[] = {
      {"fits", Overflow::ShrinkContent, {200, 40}, "JUGAR", 0, false, false},
      {"shrinks to one line", Overflow::ShrinkContent, {100, 24}, "CAMPEONATO NACIONAL", 0, false, false},
      {"wraps into its width", Overflow::ResizeHeight, {100, 10}, "UNO DOS TRES CUATRO", 0, false, false},
      {"clamps to the lines that fit",
       Overflow::ClampContent,
       {100, 30},
       "UNO DOS TRES CUATRO",
       0,
       false,
       false},
      {"takes the printed size", Overflow::ResizeFreely, {10, 10}, "CAMPEONATO NACIONAL", 0, false, false},
      {"too short for its first line", Overflow::ClampContent, {200, 20}, "JUGAR", 0, false, true},
      {"a letter wider than its column", Overflow::ResizeHeight, {8, 100}, "W", 0, true, false},
      {"no height to shrink into", Overflow::ShrinkContent, {200, 0}, "JUGAR", 0, false, true},
      // Cut to its one line, not spilled.
      {"too long for its one line",
       Overflow::ShrinkContent,
       {40, 30},
       std::string(100, 'A'),
       1,
       false,
       false},
  };
  for (const Case& c : cases) {
    UILabel& label = NewLabel(anchor, c.name, c.mode, c.box, c.text);
    label.MaxLines(c.maxLines);
    // Lets the label lay itself out under its rule, so that a resizing label is judged by its
    // final box.
    world.Frame();
    const std::optional<TextOverflow> found = FindTextOverflow(label);
    // A label that fits gives an empty optional, not a finding with both flags false.
    ASSERT_EQ(found.has_value(), c.wide || c.tall)
        << c.name << ": printed " << label.PrintedSize().x << " x " << label.PrintedSize().y << " at "
        << label.PrintedFontSize();
    if (found) {
      EXPECT_EQ(found->TooWide(), c.wide) << *found;
      EXPECT_EQ(found->TooTall(), c.tall) << *found;
    }
    // Hidden once judged, so the labels of earlier cases are no longer shown while the next one is
    // checked.
    label.GetGameObject().SetActive(false);
  }
}

TEST_F(TextOverflowTest, LabelsThatAreNotShownAreSkipped) {
  GameObject& panelObject = anchor.CreateChild("Panel");
  UIPanel& panel = panelObject.AddComponent<UIPanel>();
  // Too short for its one line: overflowing whenever it shows.
  UILabel& label = NewLabel(panelObject, "Title", Overflow::ClampContent, {200, 20}, "JUGAR");
  // Each entry hides the same label in a different way and can undo it. The last one acts on the
  // parent panel and leaves the label itself untouched.
  const std::pair<const char*, std::function<void(bool)>> hiders[] = {
      {"inactive", [&](bool hide) { label.GetGameObject().SetActive(!hide); }},
      {"disabled", [&](bool hide) { label.Enabled(!hide); }},
      {"transparent", [&](bool hide) { label.Alpha(hide ? 0.0f : 1.0f); }},
      {"under a faded-out panel", [&](bool hide) { panel.Alpha(hide ? 0.0f : 1.0f); }},
  };
  // Showing the label again matters as much as hiding it: the finding that returns proves the
  // empty result came from the hiding, and leaves the label visible for the next entry.
  for (const auto& [name, hide] : hiders) {
    hide(true);
    world.Frame();
    EXPECT_THAT(world.OverflowingLabels(), IsEmpty()) << name;
    hide(false);
    world.Frame();
    EXPECT_EQ(world.OverflowingLabels().size(), 1u) << name << ", shown again";
  }
}

// The quoted text has its colour tags removed, so the width is 5 * 11 = 55 for JUGAR. Title is
// only too tall, yet its line gives the width as well; Column, whose height follows its text, is
// described by width alone.
TEST_F(TextOverflowTest, FindingsNameThePathTheShownTextAndBothSizes) {
  GameObject& bar = anchor.CreateChild("Bar");
  NewLabel(bar, "Title", Overflow::ClampContent, {200, 20}, "[ff0000]JUGAR[-]");
  NewLabel(bar, "Fits", Overflow::ShrinkContent, {200, 40}, "OK");
  NewLabel(anchor, "Column", Overflow::ResizeHeight, {8, 0}, "W");
  world.Frame();
  // Turns findings into plain strings, so a mismatch prints the full sentences.
  const auto describe = [](const std::vector<TextOverflow>& found) {
    std::vector<std::string> lines;
    for (const TextOverflow& overflow : found) lines.push_back(overflow.Describe());
    return lines;
  };
  const char* title = "UI Root/Camera/Anchor/Bar/Title: 'JUGAR' is 55 wide in a box 200 wide, 24 tall in 20";
  const char* column = "UI Root/Camera/Anchor/Column: 'W' is 11 wide in a box 8 wide";
  EXPECT_THAT(describe(world.OverflowingLabels()), ElementsAre(title, column));
  // Passing an object limits the search to what lies beneath it, so Column, outside Bar, drops
  // out.
  EXPECT_THAT(describe(world.OverflowingLabels(bar)), ElementsAre(title));
  ASSERT_NE(world.GetEngine().Find(world.OverflowingLabels()[1].path), nullptr) << "the path finds the label";
}

}  // namespace
}  // namespace platform::testing
