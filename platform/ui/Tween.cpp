/*
 * Moves a factor between 0 and 1 and hands the eased result to Apply, which a derived kind turns
 * into a visible value. Play only sets a direction and a pending mark; the next Advance, driven by
 * TweenSystem, starts the delay, moves the factor and handles the end by style. Enabling signs the
 * tween in with the system and disabling signs it out, so a Once tween stops by disabling itself.
 */
#include "platform/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/TweenSystem.h"

namespace platform {

namespace {

// Frame times are float sums; a tween of 1 s over sixty 1/60 s frames must end on the 60th.
constexpr double kTolerance = 1e-6;

// Infinity becomes 0 as well, so the divisions by duration_ in Advance get a finite positive
// number or are skipped.
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

Tween::~Tween() { Unregister(); }

void Tween::Duration(float seconds) { duration_ = NonNegative(seconds); }

void Tween::Delay(float seconds) { delay_ = NonNegative(seconds); }

void Tween::Play(bool forward) {
  forward_ = forward;
  // Makes the next Advance load the delay again, even for a tween that is already running; factor_
  // is left alone, so a turn halfway starts from halfway.
  playPending_ = true;
  if (!Enabled()) {
    Enabled(true);  // signs in through OnEnabled
  } else if (!system_ && IsActiveAndEnabled()) {
    Register();
  }
}

void Tween::ResetToBeginning() {
  factor_ = forward_ ? 0.0 : 1.0;
  Sample(Factor(), false);
}

void Tween::Sample(float factor, bool finished) {
  // The negated test also sends NaN to 0, which factor < 0 would let through.
  if (!(factor > 0.0f)) factor = 0.0f;
  if (factor > 1.0f) factor = 1.0f;
  Apply(curve_ ? curve_->Evaluate(factor) : platform::Evaluate(ease_, factor), finished);
}

void Tween::Advance(float delta) {
  double step = delta;
  if (playPending_) {
    playPending_ = false;
    delayLeft_ = delay_;
    // Shown while waiting, so a staggered entrance does not flash where the last play left it.
    if (delayLeft_ > 0.0) Sample(Factor(), false);
  }
  if (delayLeft_ > 0.0) {
    delayLeft_ -= step;
    if (delayLeft_ > kTolerance) return;
    // Time beyond the delay goes into the pass: with 0.01 s left and a 0.016 s frame, 0.006 s
    // moves the factor.
    step = delayLeft_ < 0.0 ? -delayLeft_ : 0.0;
    delayLeft_ = 0.0;
  }

  if (duration_ > 0.0f) {
    factor_ += (forward_ ? step : -step) / duration_;
  } else {
    factor_ = forward_ ? 1.0 : 0.0;
  }
  // kTolerance is in seconds and the factor in passes, so it is divided by the length: for 2 s the
  // slack is 5e-7.
  const double slack = duration_ > 0.0f ? kTolerance / duration_ : 0.0;
  const bool atEnd = forward_ ? factor_ >= 1.0 - slack : factor_ <= slack;
  if (atEnd) {
    // How far past the end this frame went, carried into the next pass.
    double over = forward_ ? factor_ - 1.0 : -factor_;
    over = duration_ > 0.0f ? std::max(over, 0.0) : 0.0;
    switch (style_) {
      case Style::Once:
        ReachEnd();
        return;
      case Style::Loop:
        over = std::fmod(over, 1.0);
        factor_ = forward_ ? over : 1.0 - over;
        break;
      case Style::PingPong:
        // Two passes bring it back to the same direction, so only the remainder matters: going
        // forwards, 0.25 over gives factor 0.75 and a turn, while 1.5 over gives 0.5 still going
        // forwards.
        over = std::fmod(over, 2.0);
        if (over <= 1.0) {
          factor_ = forward_ ? 1.0 - over : over;
          forward_ = !forward_;
        } else {
          factor_ = forward_ ? over - 1.0 : 2.0 - over;
        }
        break;
    }
  }
  Sample(Factor(), false);
}

void Tween::ReachEnd() {
  factor_ = forward_ ? 1.0 : 0.0;
  Sample(Factor(), true);
  // Disabled before Finished is raised, so a handler that calls Play leaves the tween enabled
  // again.
  Enabled(false);
  Finished.Raise();
}

void Tween::Restart() {
  factor_ = 0.0;
  forward_ = true;
  // With no time to spend, the end value, the disabling and Finished all happen inside this call,
  // without waiting for a frame.
  if (style_ == Style::Once && duration_ <= 0.0f && delay_ <= 0.0f) {
    playPending_ = false;
    delayLeft_ = 0.0;
    ReachEnd();
  } else {
    Play(true);
  }
}

void Tween::OnEnabled() {
  playPending_ = true;
  Register();
}

void Tween::OnDisabled() { Unregister(); }

void Tween::OnDestroyed() { Unregister(); }

void Tween::Register() {
  // Without a system the tween stays unsigned; the TweenSystem constructor looks for tweens that
  // are already enabled.
  if (TweenSystem::IsInstalled()) TweenSystem::Current().Register(*this);
}

void Tween::Unregister() {
  if (system_) system_->Unregister(*this);
}

void PlayTweens(GameObject& target, bool forward, int group, bool includeChildren) {
  std::vector<Tween*> tweens =
      includeChildren ? target.GetComponentsInChildren<Tween>(true) : target.GetComponents<Tween>();
  for (Tween* tween : tweens) {
    if (tween->Group() == group) tween->Play(forward);
  }
}

void Tween::Describe(ComponentType<Tween>& type) {
  type.Property<float>(
          "duration", [](const Tween& tween) { return tween.Duration(); },
          [](Tween& tween, float seconds) { tween.Duration(seconds); })
      .Property<float>(
          "delay", [](const Tween& tween) { return tween.Delay(); },
          [](Tween& tween, float seconds) { tween.Delay(seconds); })
      .Enum("style", &Tween::style_,
            {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}})
      .Enum("easing", &Tween::ease_, {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                                      {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                                      {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                                      {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                                      {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                                      {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                                      {"InOutQuart", Ease::InOutQuart},  {"InExpo", Ease::InExpo},
                                      {"OutExpo", Ease::OutExpo},        {"InOutExpo", Ease::InOutExpo},
                                      {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                                      {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                                      {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                                      {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                                      {"InOutBounce", Ease::InOutBounce}})
      .Field("ignoreTimeScale", &Tween::ignoreTimeScale_)
      .Field("group", &Tween::group_);
}

}  // namespace platform
