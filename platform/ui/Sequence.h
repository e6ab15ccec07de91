#pragma once
// Handles to code tweens and sequences made by TweenSystem. A handle is weak: once its tween has
// finished or been killed (or its owner destroyed) every call on it does nothing.

#include <functional>
#include <memory>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Easing.h"

namespace platform {

namespace tweening {
class Node;
class SequenceNode;
}  // namespace tweening

enum class LoopType { Restart, Yoyo };

class TweenRef {
 public:
  TweenRef() = default;

  // Linear unless told otherwise. A sequence ignores eases.
  TweenRef& SetEase(Ease ease);
  TweenRef& SetCurve(AnimationCurve curve);
  // Seconds before it starts; it reads its start value when the delay is over.
  TweenRef& SetDelay(float seconds);
  // count < 0 loops forever, 0 counts as 1. Yoyo plays every second loop backwards.
  TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenRef& SetIgnoreTimeScale(bool ignore = true);
  // After every step that moved it.
  TweenRef& OnUpdate(std::function<void()> call);
  // When it reaches its end (each time, inside a looping sequence).
  TweenRef& OnComplete(std::function<void()> call);
  // With complete, it jumps to its end first (an endless one to the end of its pass), runs what
  // it crosses and its completion.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class TweenSystem;
  friend class SequenceRef;
  explicit TweenRef(std::weak_ptr<tweening::Node> node) : node_(std::move(node)) {}
  std::weak_ptr<tweening::Node> node_;
};

// Tweens, pauses and calls laid out on a timeline. Filled in before it first plays; tweens put in
// belong to it from then on (their own time scale setting is the sequence's), and an endless
// tween counts as one pass.
class SequenceRef {
 public:
  SequenceRef() = default;

  // At the end of what is there so far.
  SequenceRef& Append(const TweenRef& tween);
  SequenceRef& AppendInterval(float seconds);
  SequenceRef& AppendCallback(std::function<void()> call);
  // With the tween put in last, starting when it starts.
  SequenceRef& Join(const TweenRef& tween);
  SequenceRef& Insert(float atSeconds, const TweenRef& tween);
  SequenceRef& InsertCallback(float atSeconds, std::function<void()> call);

  SequenceRef& SetDelay(float seconds);
  SequenceRef& SetLoops(int count, LoopType type = LoopType::Restart);
  SequenceRef& SetIgnoreTimeScale(bool ignore = true);
  SequenceRef& OnUpdate(std::function<void()> call);
  SequenceRef& OnComplete(std::function<void()> call);
  void Kill(bool complete = false);
  bool IsActive() const;

  // A sequence goes into another one like a tween.
  operator TweenRef() const { return TweenRef(node_); }

 private:
  friend class TweenSystem;
  explicit SequenceRef(std::weak_ptr<tweening::Node> node) : node_(std::move(node)) {}
  tweening::SequenceNode* Lock(std::shared_ptr<tweening::Node>& keep) const;
  std::weak_ptr<tweening::Node> node_;
};

}  // namespace platform
