#pragma once
// A text field: tapped, it takes the focus (and selects everything); while focused it takes the
// typed text and the editing keys each frame; a tap elsewhere ends the focus. Positions are
// counted in code points, never bytes, so a caret never lands inside a character. The object
// needs a UIHitBox.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/UIHitBox.h"

namespace platform {

template <class>
class ComponentType;

class UILabel;

class UIInput : public Component, public PointerHandler {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIInput>& type);

  enum class CharacterFilter {
    None,          // anything but control characters
    Integer,       // digits, a leading minus
    Float,         // digits, a leading minus, one point
    Alphanumeric,  // ASCII letters and digits
    Name,          // letters (accented ones too), single spaces between words, ' and -
    Username,      // ASCII letters (made lower case), digits, _ - .
  };

  const std::string& Value() const { return value_; }
  // Goes through the filters and the limit as typed text would; the caret goes to the end.
  void Value(std::string value);
  Event<const std::string&> Changed;
  // Enter; the field lets go of the focus.
  Event<const std::string&> Submitted;

  bool IsFocused() const { return focused_; }
  // Focusing selects everything.
  void Focus(bool focused);
  // The selection, in code points; equal when it is only a caret.
  std::size_t SelectionStart() const { return std::min(anchor_, caret_); }
  std::size_t SelectionEnd() const { return std::max(anchor_, caret_); }

  CharacterFilter Filter() const { return filter_; }
  void Filter(CharacterFilter filter) { filter_ = filter; }
  // Asked as well as the filter; false refuses the character.
  void CustomFilter(std::function<bool(char32_t)> accepts) { custom_ = std::move(accepts); }
  // In code points; 0: no limit.
  int MaxCharacters() const { return maxCharacters_; }
  void MaxCharacters(int count) { maxCharacters_ = count < 0 ? 0 : count; }

  // Shows the value, or the default text while it is empty. Markup is switched off on it: what
  // the player types is shown as typed.
  void Label(UILabel* label);
  UILabel* Label() const { return label_.Get(); }
  const std::string& DefaultText() const { return defaultText_; }
  void DefaultText(std::string text);

  void OnPointerSelect(bool selected) override;
  void OnPointerClick() override;

 protected:
  void OnUpdate() override;
  void OnDisabled() override { Focus(false); }

 private:
  // The character as it goes in at `at`, or 0 when it is refused.
  char32_t Accept(char32_t c, std::size_t at) const;
  bool Insert(std::string_view utf8);
  bool DeleteSelection();
  void Commit();
  void ShowInLabel();

  std::u32string chars_;
  std::string value_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  bool focused_ = false;
  CharacterFilter filter_ = CharacterFilter::None;
  std::function<bool(char32_t)> custom_;
  int maxCharacters_ = 0;
  Handle<UILabel> label_;
  std::string defaultText_;
};

}  // namespace platform
