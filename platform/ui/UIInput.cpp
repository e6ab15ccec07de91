/*
 * Edits a line of text held as code points and publishes it as UTF-8. Each frame while focused,
 * OnUpdate inserts the typed text, then applies the editing keys, then commits. Insert passes each
 * character through Accept, and Commit encodes the result, updates the label and raises Changed
 * only if the value differs. The selection lies between anchor_ and caret_, which must both stay
 * within chars_; they are equal when nothing is selected.
 */
#include "platform/ui/UIInput.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Line feeds and tabs count as control characters, so pasted or assigned text loses them under
// every filter.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Latin (accents, Turkish and the rest of Latin Extended), Greek and Cyrillic letters: the
// players' names the game's languages need, without a full Unicode table.
bool IsLetter(char32_t c) {
  if (IsAsciiLetter(c)) return true;
  if (c == 0xD7 || c == 0xF7) return false;  // multiplication and division signs
  // The two Greek exclusions are punctuation marks that lie among the letters.
  return (c >= 0xC0 && c <= 0x24F) || (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) ||
         (c >= 0x400 && c <= 0x4FF);
}

}  // namespace

// The old text goes first, so the filters judge the new one from an empty field. If every
// character is refused, the value becomes empty.
void UIInput::Value(std::string value) {
  chars_.clear();
  caret_ = 0;
  anchor_ = 0;
  Insert(value);
  Commit();
}

void UIInput::Focus(bool focused) {
  // A tap focuses on the press and asks again on the click; without this return the second call
  // would select everything anew.
  if (focused_ == focused) return;
  focused_ = focused;
  if (focused) {
    anchor_ = 0;
    caret_ = chars_.size();
  } else {
    anchor_ = caret_;
  }
}

void UIInput::Label(UILabel* label) {
  label_ = Handle<UILabel>(label);
  if (label) label->SupportMarkup(false);
  ShowInLabel();
}

void UIInput::DefaultText(std::string text) {
  defaultText_ = std::move(text);
  ShowInLabel();
}

void UIInput::OnPointerSelect(bool selected) { Focus(selected); }

void UIInput::OnPointerClick() {
  // Still the selected object after Enter let go of the focus: a tap on it again must take it back.
  Focus(true);
}

// Zero can stand for a refusal because the null character is itself a control character and never
// accepted.
char32_t UIInput::Accept(char32_t c, std::size_t at) const {
  if (IsControl(c)) return 0;
  const bool negative = !chars_.empty() && chars_.front() == U'-';
  switch (filter_) {
    case CharacterFilter::None:
      break;
    case CharacterFilter::Integer:
    case CharacterFilter::Float:
      // Nothing may go in front of the minus.
      if (negative && at == 0) return 0;
      if (c == U'-') {
        if (at != 0) return 0;
      } else if (c == U'.') {
        // A second point is refused: with "1.5" in the field, another '.' does not go in anywhere.
        if (filter_ != CharacterFilter::Float || chars_.find(U'.') != std::u32string::npos) return 0;
      } else if (!IsDigit(c)) {
        return 0;
      }
      break;
    case CharacterFilter::Alphanumeric:
      if (!IsAsciiLetter(c) && !IsDigit(c)) return 0;
      break;
    case CharacterFilter::Name: {
      const char32_t before = at > 0 ? chars_[at - 1] : 0;
      const char32_t after = at < chars_.size() ? chars_[at] : 0;
      if (c == U' ') {
        // Looks at both neighbours, so a space is refused beside another one on either side: "Ann
        // Lee" goes in as "Ann Lee".
        if (at == 0 || before == U' ' || after == U' ') return 0;
      } else if (c == U'\'' || c == U'-') {
        if (at == 0) return 0;
      } else if (!IsLetter(c)) {
        return 0;
      }
      break;
    }
    case CharacterFilter::Username:
      // Lowered before the checks, so the custom filter also sees the small letter.
      if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
      if (!IsAsciiLetter(c) && !IsDigit(c) && c != U'_' && c != U'-' && c != U'.') return 0;
      break;
  }
  if (custom_ && !custom_(c)) return 0;
  return c;
}

// Collapses the selection to its start and tells whether anything was removed. With only a caret
// nothing moves, and the Backspace and Delete keys then remove a single character.
bool UIInput::DeleteSelection() {
  const std::size_t start = SelectionStart();
  const std::size_t end = SelectionEnd();
  caret_ = anchor_ = start;
  if (start == end) return false;
  chars_.erase(start, end - start);
  return true;
}

bool UIInput::Insert(std::string_view utf8) {
  // Refused typing leaves the selection as it was.
  const std::u32string before = chars_;
  const std::size_t anchorBefore = anchor_;
  const std::size_t caretBefore = caret_;
  // Removed before the limit is tested, so a full field can be overtyped: with a limit of 5 and
  // "hello" selected, typing "abcdefg" leaves "abcde".
  DeleteSelection();
  bool inserted = false;
  const auto limit = maxCharacters_ > 0 ? static_cast<std::size_t>(maxCharacters_) : chars_.max_size();
  std::size_t pos = 0;
  while (pos < utf8.size() && chars_.size() < limit) {
    // Broken bytes are dropped where they stand; the rest still goes in.
    const std::optional<char32_t> c = utf8::Next(utf8, pos);
    if (!c) continue;
    if (const char32_t accepted = Accept(*c, caret_)) {
      chars_.insert(caret_, 1, accepted);
      ++caret_;
      inserted = true;
    }
  }
  anchor_ = caret_;
  if (!inserted) {
    chars_ = before;
    anchor_ = anchorBefore;
    caret_ = caretBefore;
  }
  return inserted;
}

void UIInput::Commit() {
  std::string value = utf8::Encode(chars_);
  // Several edits in one frame raise Changed once, and edits that cancel out raise nothing. The
  // value is stored and shown before the event, so handlers read the new one.
  if (value == value_) return;
  value_ = std::move(value);
  ShowInLabel();
  // A copy: a handler may set a new value while later ones still read this one.
  const std::string raised = value_;
  Changed.Raise(raised);
}

void UIInput::ShowInLabel() {
  if (UILabel* label = label_.Get()) label->Text(value_.empty() ? defaultText_ : value_);
}

void UIInput::OnUpdate() {
  if (!focused_ || !Input::IsInstalled()) return;
  const Input& input = Input::Current();
  // Text goes in before the keys, so what was typed in the same frame as Enter is part of the
  // submitted value.
  if (!input.TypedText().empty()) Insert(input.TypedText());
  for (Key key : input.KeysPressed()) {
    const bool selection = anchor_ != caret_;
    switch (key) {
      case Key::Backspace:
        if (!DeleteSelection() && caret_ > 0) {
          chars_.erase(--caret_, 1);
          anchor_ = caret_;
        }
        break;
      case Key::Delete:
        if (!DeleteSelection() && caret_ < chars_.size()) chars_.erase(caret_, 1);
        break;
      case Key::Left:
        // With a selection the arrow only collapses it to that side; without one it moves by one
        // code point and stops at the ends.
        caret_ = selection ? SelectionStart() : (caret_ > 0 ? caret_ - 1 : 0);
        anchor_ = caret_;
        break;
      case Key::Right:
        caret_ = selection ? SelectionEnd() : std::min(caret_ + 1, chars_.size());
        anchor_ = caret_;
        break;
      case Key::Home:
        caret_ = anchor_ = 0;
        break;
      case Key::End:
        caret_ = anchor_ = chars_.size();
        break;
      case Key::Enter: {
        Commit();
        Focus(false);
        // Read after Commit, so a value set by a Changed handler is the one submitted. Keys that
        // follow Enter in the same frame are ignored, as the field has let go of the focus.
        const std::string submitted = value_;
        Submitted.Raise(submitted);
        return;
      }
    }
  }
  Commit();
}

void UIInput::Describe(ComponentType<UIInput>& type) {
  // The setters for filter and limit do not check text already in the field, so a value is judged
  // by those in force when it is set.
  type.Property<Handle<UILabel>>(
          "label", [](const UIInput& input) { return Handle<UILabel>(input.Label()); },
          [](UIInput& input, Handle<UILabel> label) { input.Label(label.Get()); })
      .Property<std::string>(
          "defaultText", [](const UIInput& input) { return input.DefaultText(); },
          [](UIInput& input, std::string text) { input.DefaultText(std::move(text)); })
      .EnumProperty<CharacterFilter>(
          "filter", [](const UIInput& input) { return input.Filter(); },
          [](UIInput& input, CharacterFilter filter) { input.Filter(filter); },
          {{"None", CharacterFilter::None},
           {"Integer", CharacterFilter::Integer},
           {"Float", CharacterFilter::Float},
           {"Alphanumeric", CharacterFilter::Alphanumeric},
           {"Name", CharacterFilter::Name},
           {"Username", CharacterFilter::Username}})
      .Property<int>(
          "maxCharacters", [](const UIInput& input) { return input.MaxCharacters(); },
          [](UIInput& input, int count) { input.MaxCharacters(count); })
      .Property<std::string>(
          "value", [](const UIInput& input) { return input.Value(); },
          [](UIInput& input, std::string value) { input.Value(std::move(value)); });
}

}  // namespace platform
