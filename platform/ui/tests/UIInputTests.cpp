/*
 * Types into a text field through the simulated keyboard and checks its value, selection, label
 * and events. The fixture builds a field with a label and records what Changed reports. Text and
 * keys are queued first and take effect in the next frame, and they reach the field only while it
 * has the focus. Positions are counted in code points, although the values are UTF-8 strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/TestWorld.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using Filter = UIInput::CharacterFilter;

class UIInputTest : public ::testing::Test {
 protected:
  UIInputTest() {
    GameObject& object = anchor.CreateChild("field");
    object.AddComponent<UIWidget>().Size(300, 60);
    object.AddComponent<UIHitBox>();
    field = &object.AddComponent<UIInput>();
    label = &object.CreateChild("text").AddComponent<UILabel>();
    field->Label(label);
    field->Changed.Subscribe([this](const std::string& value) { changes.push_back(value); });
  }

  void Type(std::string text) {
    world.GetInput().QueueText(std::move(text));
    world.Frame();
  }
  // The keys share one frame and are handled in the order given.
  void Press(std::initializer_list<Key> keys) {
    for (Key key : keys) world.GetInput().QueueKey(key);
    world.Frame();
  }
  std::pair<std::size_t, std::size_t> Selection() const {
    return {field->SelectionStart(), field->SelectionEnd()};
  }

  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
  UIInput* field = nullptr;
  UILabel* label = nullptr;
  std::vector<std::string> changes;
};

TEST_F(UIInputTest, FiltersAndTheLimitDecideWhatTypingLetsIn) {
  struct Case {
    Filter filter;
    int maxCharacters;
    std::function<bool(char32_t)> custom;
    std::string typed;
    std::string value;
  };
  const auto noVowels = [](char32_t c) {
    return std::u32string_view(U"aeiou").find(c) == std::u32string_view::npos;
  };
  // Control characters and malformed UTF-8 are dropped without losing their neighbours; the fourth
  // case holds an overlong form, a surrogate and a value above U+10FFFF. Integer keeps a minus
  // only at the front, Float keeps just the first point, and Name drops leading separators and
  // doubled spaces. The limit counts code points, so three ñ fit in 3. A custom filter works on
  // top of the built-in one. Some literals are split because a hex escape would swallow a
  // following letter such as 'b' or 'c'.
  const std::vector<Case> cases = {
      {Filter::None, 0, nullptr, "héllo wörld", "héllo wörld"},
      {Filter::None, 0, nullptr,
       "a\tb\n\x01"
       "c\x7f",
       "abc"},
      {Filter::None, 0, nullptr,
       "a\xff\xc3"
       "b\xe2\x82",
       "ab"},
      {Filter::None, 0, nullptr, "\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80ok", "ok"},
      {Filter::None, 0, nullptr, "⚽🏆", "⚽🏆"},
      {Filter::Integer, 0, nullptr, "-12-3a4.5", "-12345"},
      {Filter::Float, 0, nullptr, "-1.2.3,4", "-1.234"},
      {Filter::Alphanumeric, 0, nullptr, "ab_c1 ñZ", "abc1Z"},
      {Filter::Name, 0, nullptr, " ana  de'l-x 3", "ana de'l-x "},
      {Filter::Name, 0, nullptr, "Çağlar Söyüncü", "Çağlar Söyüncü"},
      {Filter::Name, 0, nullptr, "'-Jo", "Jo"},
      {Filter::Username, 0, nullptr, "John_Doe.99!@ ñ", "john_doe.99"},
      {Filter::None, 3, nullptr, "abcdef", "abc"},
      {Filter::None, 3, nullptr, "ñññññ", "ñññ"},
      {Filter::Alphanumeric, 0, noVowels, "Radamel", "Rdml"},
  };
  for (const Case& c : cases) {
    field->Filter(c.filter);
    field->MaxCharacters(c.maxCharacters);
    field->CustomFilter(c.custom);
    // The field is emptied first, since text left from the previous case would count towards the
    // limit and the position rules.
    field->Value("");
    field->Focus(true);
    Type(c.typed);
    EXPECT_EQ(field->Value(), c.value) << ::testing::PrintToString(c.typed);
    field->Focus(false);
  }

  field->Filter(Filter::Integer);
  field->CustomFilter(nullptr);
  field->MaxCharacters(0);
  // The rejected 'x' does not count as a first character, so the minus behind it is still
  // accepted.
  field->Value("x-1-2y3");
  EXPECT_EQ(field->Value(), "-123") << "values set by code go through the filter too";
}

TEST_F(UIInputTest, ATapFocusesAndSelectsAllAndEditingKeysMoveByCodePoints) {
  field->Value("Peña");
  EXPECT_TRUE(world.Tap("field"));
  ASSERT_TRUE(field->IsFocused());
  // Four code points, although 'Peña' takes five bytes.
  EXPECT_EQ(Selection(), std::make_pair(std::size_t{0}, std::size_t{4}));

  Type("Müller");
  EXPECT_EQ(field->Value(), "Müller") << "typing replaces the selection";
  // The caret starts at 6 after 'Müller', four steps left bring it to 2, and Backspace removes the
  // second code point, leaving it at 1.
  Press({Key::Left, Key::Left, Key::Left, Key::Left, Key::Backspace});  // "Mü|ller" -> "M|ller"
  EXPECT_EQ(field->Value(), "Mller") << "the whole ü goes, not one byte of it";
  EXPECT_EQ(Selection(), std::make_pair(std::size_t{1}, std::size_t{1}));
  // Home and Delete remove the 'M', and End puts the caret behind 'ller' so that the next letter
  // is appended.
  Press({Key::Home, Key::Delete, Key::End});
  Type("ß");
  EXPECT_EQ(field->Value(), "llerß");
  Press({Key::Right, Key::Right, Key::Delete});  // nothing past the end
  EXPECT_EQ(field->Value(), "llerß");
  EXPECT_EQ(Selection(), std::make_pair(std::size_t{5}, std::size_t{5}));
  EXPECT_EQ(label->Text(), "llerß");
  // Setting the value from code is reported too. Replacing the selection counts as one change, and
  // the Delete at the end of the text as none.
  EXPECT_THAT(changes, ElementsAre("Peña", "Müller", "Mller", "ller", "llerß"));

  std::vector<std::string> submitted;
  field->Submitted.Subscribe([&](const std::string& value) { submitted.push_back(value); });
  // Enter hands over the value and also gives up the focus.
  Press({Key::Enter});
  EXPECT_THAT(submitted, ElementsAre("llerß"));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_TRUE(world.Tap("field"));
  EXPECT_TRUE(field->IsFocused()) << "a tap takes the focus back after Enter";
}

TEST_F(UIInputTest, ATapElsewhereEndsTheFocusAndTypingThenGoesNowhere) {
  field->DefaultText("Your name");
  EXPECT_EQ(label->Text(), "Your name");
  EXPECT_TRUE(world.Tap("field"));
  Type("[ff0000]Al");
  EXPECT_EQ(label->ShownText(), "[ff0000]Al") << "what is typed is shown as typed";
  // The field is 300 by 60 around the centre, so it ends at x 150 and y 30, far from this tap.
  world.TapAt({400, 300});
  EXPECT_FALSE(field->IsFocused());
  Type("xyz");
  EXPECT_EQ(field->Value(), "[ff0000]Al");
  // Emptying the value brings the default text back, even without the focus.
  field->Value("");
  EXPECT_EQ(label->Text(), "Your name");
}

}  // namespace
}  // namespace platform::testing
