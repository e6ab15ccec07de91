#pragma once
// A tappable button: an ordered list of actions run on each click, and a look (colour of a
// target widget, sprite of a target sprite) that follows the state: normal, hover, pressed or
// disabled. The object needs a UIHitBox.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UIHitBox.h"

namespace platform {

template <class>
class ComponentType;

class UIWidget;
class UISprite;

class UIButton : public Component, public PointerHandler {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIButton>& type);

  enum class State { Normal, Hover, Pressed, Disabled };
  using Action = std::function<void()>;

  void AddAction(Action action);
  // Dropped once `owner` is destroyed.
  void AddAction(const Object& owner, Action action);
  void InsertFirst(Action action);
  void InsertFirst(const Object& owner, Action action);
  // Clears the list and adds one action.
  void SetAction(Action action);
  void SetAction(const Object& owner, Action action);
  void ClearActions() { actions_.clear(); }
  // Actions whose owner still lives.
  std::size_t ActionCount() const;
  // Runs the actions as a tap does (nothing while disabled). They run from a copy of the list, so
  // an action may change the list; the change counts from the next click.
  void Click();

  // A button that is not interactable takes no clicks and shows its disabled look (the component's
  // own Enabled is another switch: it stops the component).
  bool Interactable() const { return interactable_; }
  void Interactable(bool interactable);
  State CurrentState() const;

  // Unset colours: normal is the target's tint when the button first changes it, hover the same,
  // pressed a little darker, disabled grey.
  void StateColor(State state, const Color& color);
  Color StateColor(State state) const;
  // An empty name (the default for all but normal) shows the normal sprite; the normal sprite is
  // the target's own until set.
  void StateSprite(State state, std::string sprite);
  const std::string& StateSprite(State state) const;
  // Default: the first widget (and the first sprite) on the button's object.
  void ColorTarget(UIWidget* widget);
  void SpriteTarget(UISprite* sprite);
  UIWidget* ColorTarget() const;
  UISprite* SpriteTarget() const;

  void OnPointerPress(bool pressed) override;
  void OnPointerClick() override;
  void OnPointerHover(bool over) override;

 protected:
  void OnDisabled() override;

 private:
  struct Entry {
    Action action;
    std::shared_ptr<LifeToken> owner;  // null: no owner
    bool Alive() const { return !owner || owner->target; }
  };
  static constexpr std::size_t kStates = 4;

  void Apply();

  std::vector<Entry> actions_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  std::array<std::optional<Color>, kStates> colors_;
  std::optional<Color> capturedNormal_;
  std::array<std::string, kStates> sprites_;
  std::optional<std::string> capturedSprite_;
  Handle<UIWidget> colorTarget_;
  Handle<UISprite> spriteTarget_;
  bool colorTargetSet_ = false;
  bool spriteTargetSet_ = false;
};

}  // namespace platform
