#pragma once
// Component tweens: a value on the same object animated from one end to the other while the
// component is enabled. A tween keeps a factor (0 at From, 1 at To) and a direction; playing moves
// the factor in that direction from wherever it is, after the delay. A Once tween disables itself
// at the end of its direction and then raises Finished; Loop starts over, PingPong turns round.
// The value shown is sampled from the eased factor.

#include <cstddef>
#include <optional>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Easing.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace platform {

template <class>
class ComponentType;

class TweenSystem;

class Tween : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<Tween>& type);

  enum class Style { Once, Loop, PingPong };

  ~Tween() override;

  // Seconds for one pass; 0 jumps to the end. Negative or not a number counts as 0.
  float Duration() const { return duration_; }
  void Duration(float seconds);
  // Seconds waited at the start of each play.
  float Delay() const { return delay_; }
  void Delay(float seconds);
  Style PlayStyle() const { return style_; }
  void PlayStyle(Style style) { style_ = style; }
  platform::Ease Easing() const { return ease_; }
  void Easing(platform::Ease ease) { ease_ = ease; }
  // A curve, when set, replaces the ease: it maps the factor (0 to 1) to the eased one.
  const AnimationCurve* Curve() const { return curve_ ? &*curve_ : nullptr; }
  void Curve(AnimationCurve curve) { curve_ = std::move(curve); }
  void ClearCurve() { curve_.reset(); }
  bool IgnoreTimeScale() const { return ignoreTimeScale_; }
  void IgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
  // Picks the tweens PlayTweens plays.
  int Group() const { return group_; }
  void Group(int group) { group_ = group; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Enables the tween and moves it in that direction from its current factor, after the delay.
  void Play(bool forward);
  // Back to the start of the current direction, shown at once; playing or not stays as it was.
  void ResetToBeginning();
  // Plays the other way from where it is.
  void Toggle() { Play(!forward_); }
  // Shows the value at `factor` (clamped to 0..1) without moving the tween there.
  void Sample(float factor, bool finished);
  float Factor() const { return static_cast<float>(factor_); }
  bool IsForward() const { return forward_; }

  // After a Once tween reaches the end of its direction and disables itself.
  Event<> Finished;

  // The tween of kind T on `object` (added if missing) set to go from the current value to `to`
  // in `duration` seconds, and played from the start. Its other settings stay as they were; a
  // zero duration lands on `to` at once.
  template <class T>
  static T& Begin(GameObject& object, float duration, const typename T::ValueType& to) {
    T* tween = object.GetComponent<T>();
    if (!tween) tween = &object.AddComponent<T>();
    tween->From(tween->Value());
    tween->To(to);
    tween->Duration(duration);
    static_cast<Tween&>(*tween).Restart();
    return *tween;
  }

 protected:
  // Writes the value at the eased factor (which Back and Elastic eases take outside 0..1).
  virtual void Apply(float eased, bool finished) = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class TweenSystem;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  void Advance(float delta);
  void Restart();
  void ReachEnd();
  void Register();
  void Unregister();

  float duration_ = 1.0f;
  float delay_ = 0.0f;
  Style style_ = Style::Once;
  platform::Ease ease_ = platform::Ease::Linear;
  std::optional<AnimationCurve> curve_;
  bool ignoreTimeScale_ = false;
  int group_ = 0;

  double factor_ = 0.0;  // double so long plays end on the frame the clock says
  bool forward_ = true;
  bool playPending_ = true;  // the delay starts on the first advance of a play
  double delayLeft_ = 0.0;

  TweenSystem* system_ = nullptr;
  std::size_t slot_ = kNoSlot;
};

// The From and To of a tween kind with values of type V.
template <class V>
class TweenBetween : public Tween {
 public:
  using ValueType = V;

  const V& From() const { return from_; }
  void From(const V& value) { from_ = value; }
  const V& To() const { return to_; }
  void To(const V& value) { to_ = value; }

 protected:
  V from_{};
  V to_{};
};

// Plays every tween of `group` on `target` (and, with includeChildren, its descendants, inactive
// ones too, so they run once shown) in that direction from where each one is.
void PlayTweens(GameObject& target, bool forward, int group = 0, bool includeChildren = true);

}  // namespace platform
