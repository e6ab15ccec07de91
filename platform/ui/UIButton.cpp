/*
 * Turns pointer events into a look and into calls. The press, hover and disable handlers record
 * flags and call Apply, which reduces them to one state and writes that state's colour and sprite
 * to the targets; a click runs the stored actions. Unset looks fall back on what a target showed
 * before the button first changed it, so Apply captures that once per target. Actions added with
 * an owner hold its life token: they are skipped once the owner is gone and removed at the next
 * effective click.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace platform {

namespace {

// The enumerator's value is the index into colors_ and sprites_, so kStates has to grow with the
// enum.
std::size_t Index(UIButton::State state) { return static_cast<std::size_t>(state); }

}  // namespace

// An empty function is dropped here, since Click would throw on calling it.
void UIButton::AddAction(Action action) {
  if (action) actions_.push_back({std::move(action), nullptr});
}

void UIButton::AddAction(const Object& owner, Action action) {
  if (action) actions_.push_back({std::move(action), owner.Token()});
}

// Each call goes in front of the one before: inserting A and then B runs B, A.
void UIButton::InsertFirst(Action action) {
  if (action) actions_.insert(actions_.begin(), Entry{std::move(action), nullptr});
}

void UIButton::InsertFirst(const Object& owner, Action action) {
  if (action) actions_.insert(actions_.begin(), Entry{std::move(action), owner.Token()});
}

// An empty action still clears the list, because AddAction then adds nothing.
void UIButton::SetAction(Action action) {
  actions_.clear();
  AddAction(std::move(action));
}

void UIButton::SetAction(const Object& owner, Action action) {
  actions_.clear();
  AddAction(owner, std::move(action));
}

// Counts without removing: entries with a dead owner stay in the list until Click erases them.
std::size_t UIButton::ActionCount() const {
  return static_cast<std::size_t>(
      std::count_if(actions_.begin(), actions_.end(), [](const Entry& entry) { return entry.Alive(); }));
}

void UIButton::Click() {
  if (!interactable_) return;
  std::erase_if(actions_, [](const Entry& entry) { return !entry.Alive(); });
  // A copy: an action may clear or refill the list, or destroy this button, while the rest run.
  const std::vector<Entry> snapshot = actions_;
  for (const Entry& entry : snapshot) {
    // Asked again for each entry, as an earlier action may have destroyed a later one's owner.
    // Only the snapshot is read from here on; no member may be touched, because the button itself
    // may be gone.
    if (entry.Alive()) entry.action();
  }
}

void UIButton::Interactable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  Apply();
}

// The first match wins, so a disabled button held down shows Disabled. The flags are recorded even
// then, and making it interactable again mid-press shows Pressed at once.
UIButton::State UIButton::CurrentState() const {
  if (!interactable_) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Hover;
  return State::Normal;
}

void UIButton::StateColor(State state, const Color& color) {
  colors_[Index(state)] = color;
  Apply();
}

// A colour set for the state wins. Otherwise it derives from normal, which is the set one, else
// the captured one, else the target's present tint, else white.
Color UIButton::StateColor(State state) const {
  if (const auto& color = colors_[Index(state)]) return *color;
  Color normal = Color::White();
  if (colors_[Index(State::Normal)]) {
    normal = *colors_[Index(State::Normal)];
  } else if (capturedNormal_) {
    normal = *capturedNormal_;
  } else if (const UIWidget* target = ColorTarget()) {
    normal = target->Tint();
  }
  switch (state) {
    case State::Normal:
    case State::Hover:
      return normal;
    case State::Pressed:
      // A normal of (1, 0.5, 0) gives (0.8, 0.4, 0); alpha is kept.
      return {normal.r * 0.8f, normal.g * 0.8f, normal.b * 0.8f, normal.a};
    case State::Disabled:
      return {0.5f, 0.5f, 0.5f, normal.a};
  }
  return normal;
}

void UIButton::StateSprite(State state, std::string sprite) {
  sprites_[Index(state)] = std::move(sprite);
  Apply();
}

const std::string& UIButton::StateSprite(State state) const { return sprites_[Index(state)]; }

// The flag is separate from the handle so that a null widget means no colour target, not a return
// to the default. Dropping the captured colour makes Apply take it afresh from the new target.
void UIButton::ColorTarget(UIWidget* widget) {
  colorTarget_ = Handle<UIWidget>(widget);
  colorTargetSet_ = true;
  capturedNormal_.reset();
  Apply();
}

void UIButton::SpriteTarget(UISprite* sprite) {
  spriteTarget_ = Handle<UISprite>(sprite);
  spriteTargetSet_ = true;
  capturedSprite_.reset();
  Apply();
}

UIWidget* UIButton::ColorTarget() const {
  return colorTargetSet_ ? colorTarget_.Get() : GetGameObject().GetComponent<UIWidget>();
}

UISprite* UIButton::SpriteTarget() const {
  return spriteTargetSet_ ? spriteTarget_.Get() : GetGameObject().GetComponent<UISprite>();
}

void UIButton::Apply() {
  const State state = CurrentState();
  if (UIWidget* target = ColorTarget()) {
    // The designed colour is kept before the first change, so unset colours derive from it.
    if (!capturedNormal_) capturedNormal_ = target->Tint();
    // Deriving from the live tint instead would darken it with every press: 1, 0.8, 0.64.
    target->Tint(StateColor(state));
  }
  if (UISprite* sprite = SpriteTarget()) {
    if (!capturedSprite_) capturedSprite_ = sprite->SpriteName();
    // An unset state takes the normal sprite, and an unset normal takes the captured one.
    const std::string& normal =
        sprites_[Index(State::Normal)].empty() ? *capturedSprite_ : sprites_[Index(State::Normal)];
    const std::string& wanted = sprites_[Index(state)].empty() ? normal : sprites_[Index(state)];
    if (sprite->SpriteName() != wanted) sprite->SpriteName(wanted);
  }
}

void UIButton::OnPointerPress(bool pressed) {
  pressed_ = pressed;
  Apply();
}

void UIButton::OnPointerClick() { Click(); }

void UIButton::OnPointerHover(bool over) {
  hovered_ = over;
  Apply();
}

void UIButton::OnDisabled() {
  // The release will not reach a component that is off.
  pressed_ = false;
  hovered_ = false;
  Apply();
}

namespace {

// The look of one state as a colour field and a sprite field ("pressedColor", "pressedSprite").
void DescribeState(ComponentType<UIButton>& type, const std::string& name, UIButton::State state) {
  // An unset colour reads back as the derived one, while an unset sprite reads back as an empty
  // name.
  type.Property<Color>(
          name + "Color", [state](const UIButton& button) { return button.StateColor(state); },
          [state](UIButton& button, const Color& color) { button.StateColor(state, color); })
      .Property<std::string>(
          name + "Sprite", [state](const UIButton& button) { return button.StateSprite(state); },
          [state](UIButton& button, std::string sprite) { button.StateSprite(state, std::move(sprite)); });
}

}  // namespace

// The click actions are behaviour, wired by code; a prefab sets the look.
void UIButton::Describe(ComponentType<UIButton>& type) {
  type.Property<bool>(
      "interactable", [](const UIButton& button) { return button.Interactable(); },
      [](UIButton& button, bool interactable) { button.Interactable(interactable); });
  DescribeState(type, "normal", State::Normal);
  DescribeState(type, "hover", State::Hover);
  DescribeState(type, "pressed", State::Pressed);
  DescribeState(type, "disabled", State::Disabled);
  type.Property<Handle<UIWidget>>(
          "colorTarget", [](const UIButton& button) { return Handle<UIWidget>(button.ColorTarget()); },
          [](UIButton& button, Handle<UIWidget> widget) { button.ColorTarget(widget.Get()); })
      .Property<Handle<UISprite>>(
          "spriteTarget", [](const UIButton& button) { return Handle<UISprite>(button.SpriteTarget()); },
          [](UIButton& button, Handle<UISprite> sprite) { button.SpriteTarget(sprite.Get()); });
}

}  // namespace platform
