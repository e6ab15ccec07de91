/*
 * Advances tweens from two lists: component tweens, which sign themselves in and out, and code
 * tweens, made by To and NewSequence and shared with the refs those return. Tweens() moves both by
 * scaled or unscaled time. Handlers may run in the middle of that walk, so leaving a list only
 * empties a slot or sets a mark, and Compact tidies up once no such walk is under way.
 */
#include "platform/ui/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/TweenNode.h"

namespace platform {

namespace {

float SafeDuration(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

bool CheckInstalled() {
  if (TweenSystem::IsInstalled()) return true;
  LogWarning("no tween system is running; the tween does nothing");
  return false;
}

}  // namespace

TweenSystem::TweenSystem() {
  Install(this);
  // Tweens enabled before the system existed sign in now; later ones sign in as they are enabled.
  if (Engine::HasCurrent()) {
    for (Tween* tween : Engine::Current().FindObjectsOfType<Tween>()) {
      if (tween->IsActiveAndEnabled()) Register(*tween);
    }
  }
}

TweenSystem::~TweenSystem() {
  // Tweens can outlive the system; clearing their pointers keeps their own destructors from
  // calling back into it.
  for (Tween* tween : tweens_) {
    if (!tween) continue;
    tween->system_ = nullptr;
    tween->slot_ = Tween::kNoSlot;
  }
  // Another system may have been installed since, and that one must stay.
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

void TweenSystem::Register(Tween& tween) {
  if (tween.system_ == this) return;
  if (tween.system_) tween.system_->Unregister(tween);
  // Keeps empty slots from piling up between walks: 5 holes in 8 slots compact, 4 do not. Skipped
  // during a walk, whose indexes would shift.
  if (running_ == 0 && holes_ > tweens_.size() / 2) Compact();
  tween.system_ = this;
  tween.slot_ = tweens_.size();
  tweens_.push_back(&tween);
}

void TweenSystem::Unregister(Tween& tween) {
  if (tween.system_ != this) return;
  if (tween.slot_ < tweens_.size() && tweens_[tween.slot_] == &tween) {
    // Emptied rather than erased, so the other tweens' slot_ values and a running walk's index
    // still hold.
    tweens_[tween.slot_] = nullptr;
    ++holes_;
  }
  tween.system_ = nullptr;
  tween.slot_ = Tween::kNoSlot;
}

void TweenSystem::Compact() {
  if (holes_ > 0) {
    std::size_t kept = 0;
    for (Tween* tween : tweens_) {
      if (!tween) continue;
      tween->slot_ = kept;
      tweens_[kept++] = tween;
    }
    tweens_.resize(kept);
    holes_ = 0;
  }
  // A nested node is driven by its sequence, which holds its own reference, so leaving this list
  // does not end it.
  std::erase_if(nodes_, [](const auto& node) { return node->nested || node->killed; });
}

void TweenSystem::Tweens() {
  if (!Engine::HasCurrent()) return;
  const FrameTime& time = Engine::Current().Time();
  const float scaled = time.delta;
  const float unscaled = time.unscaledDelta;
  // A count rather than a flag, so a nested call cannot compact under the outer walk.
  ++running_;
  // Slots are read afresh each time: a handler may sign tweens in (they wait for the next frame)
  // or out (their slot empties).
  const std::size_t tweenCount = tweens_.size();
  for (std::size_t i = 0; i < tweenCount; ++i) {
    Tween* tween = tweens_[i];
    if (tween) tween->Advance(tween->IgnoreTimeScale() ? unscaled : scaled);
  }
  const std::size_t nodeCount = nodes_.size();
  for (std::size_t i = 0; i < nodeCount; ++i) {
    // Held while it runs: its handlers may add nodes and move the list.
    std::shared_ptr<tweening::Node> node = nodes_[i];
    // A handler earlier in this walk may have put the node into a sequence or killed it.
    if (node->nested || node->killed) continue;
    node->Advance(node->ignoreTimeScale ? unscaled : scaled);
    if (node->completed) node->MarkKilled();
  }
  --running_;
  if (running_ == 0) Compact();
}

TweenRef TweenSystem::Add(std::shared_ptr<tweening::Node> node) {
  nodes_.push_back(node);
  return TweenRef(std::move(node));
}

TweenRef TweenSystem::To(const Object& owner, std::function<float()> get, std::function<void(float)> set,
                         float to, float duration) {
  if (!CheckInstalled()) return {};
  std::function<void(const float&)> write;
  // Adapts the by-value setter to the const reference the node takes. An empty set leaves write
  // empty too; wrapping it would give a function that looks callable and throws when called.
  if (set) write = [set = std::move(set)](const float& value) { set(value); };
  return Current().Add(std::make_shared<tweening::ValueNode<float>>(owner, std::move(get), std::move(write),
                                                                    to, SafeDuration(duration)));
}

TweenRef TweenSystem::To(const Object& owner, std::function<Vector3()> get,
                         std::function<void(const Vector3&)> set, const Vector3& to, float duration) {
  if (!CheckInstalled()) return {};
  return Current().Add(std::make_shared<tweening::ValueNode<Vector3>>(owner, std::move(get), std::move(set),
                                                                      to, SafeDuration(duration)));
}

TweenRef TweenSystem::To(const Object& owner, std::function<Color()> get,
                         std::function<void(const Color&)> set, const Color& to, float duration) {
  if (!CheckInstalled()) return {};
  return Current().Add(std::make_shared<tweening::ValueNode<Color>>(owner, std::move(get), std::move(set), to,
                                                                    SafeDuration(duration)));
}

SequenceRef TweenSystem::NewSequence(const Object& owner) {
  if (!CheckInstalled()) return {};
  auto node = std::make_shared<tweening::SequenceNode>(owner);
  Current().nodes_.push_back(node);
  return SequenceRef(std::move(node));
}

int TweenSystem::KillAll(const Object& owner, bool complete) {
  if (!IsInstalled()) return 0;
  TweenSystem& system = Current();
  int killed = 0;
  const std::size_t count = system.nodes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<tweening::Node> node = system.nodes_[i];
    // Children are left out and not counted, since their sequence stands for them; ownership is
    // decided by comparing life tokens.
    if (node->nested || node->killed || node->completed || node->Owner() != owner.Token()) continue;
    node->Kill(complete);
    ++killed;
  }
  return killed;
}

std::size_t TweenSystem::ComponentTweenCount() const { return tweens_.size() - holes_; }

std::size_t TweenSystem::CodeTweenCount() const {
  // Killed nodes stay listed until Compact runs, so the list's size could count too many.
  return static_cast<std::size_t>(
      std::count_if(nodes_.begin(), nodes_.end(), [](const auto& node) { return node->IsActive(); }));
}

}  // namespace platform
