#pragma once
// Inside the code tweens: a node is a tween or a sequence, placed in time. Every node is driven by
// GoTo(time since it began, its delay included), forwards or backwards, so a sequence can move its
// children to any point of its timeline in the right order. Only the tween system and the handles
// use this header.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Easing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sequence.h"

namespace platform::tweening {

class SequenceNode;

class Node {
 public:
  explicit Node(const Object& owner);
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  virtual void SetEase(Ease) {}
  virtual void SetCurve(AnimationCurve) {}
  void SetDelay(float seconds);
  void SetLoops(int count, LoopType type);

  // One pass; the whole node lasts its delay plus the passes (infinite when endless).
  virtual double PassDuration() const = 0;
  double TotalDuration() const;

  void Advance(double delta) { GoTo(time_ + delta); }
  void GoTo(double time);
  void Kill(bool complete);
  void MarkKilled();
  bool IsActive() const;
  bool OwnerAlive() const;
  const std::shared_ptr<LifeToken>& Owner() const { return owner_; }

  // Settings.
  bool ignoreTimeScale = false;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  // State the system and sequences read.
  SequenceNode* parent = nullptr;
  bool nested = false;     // belongs to a sequence
  bool completed = false;  // reached its end moving forwards (and has not been moved back)
  bool killed = false;
  bool entered = false;  // its delay is over and it has read its start
  double Elapsed() const { return time_; }
  void MakeFinite();

 protected:
  // Reads the start values, once the delay is over.
  virtual void Begin() {}
  // Moves within one pass from position `from` to `to` (seconds; -1 is before the start). Silent
  // moves are jumps between passes: they set values but call nothing.
  virtual void MoveTo(double from, double to, bool silent) = 0;
  virtual void OnKilled() {}
  // Runs a handler unless the owner is gone.
  void Call(const std::function<void()>& call);

 private:
  double PassPosition(std::int64_t pass, double passTime) const;
  double FinalTime() const;
  void Complete();

  std::shared_ptr<LifeToken> owner_;
  std::shared_ptr<LifeToken> objectToken_;
  const GameObject* object_ = nullptr;

  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;

  double time_ = 0.0;
  std::int64_t pass_ = 0;
  double position_ = -1.0;
  bool busy_ = false;
  bool pendingComplete_ = false;
  bool completing_ = false;
};

template <class V>
class ValueNode final : public Node {
 public:
  ValueNode(const Object& owner, std::function<V()> get, std::function<void(const V&)> set, const V& to,
            float duration);

  void SetEase(Ease ease) override {
    ease_ = ease;
    curve_.reset();
  }
  void SetCurve(AnimationCurve curve) override { curve_ = std::move(curve); }
  double PassDuration() const override { return duration_; }

 protected:
  void Begin() override;
  void MoveTo(double from, double to, bool silent) override;

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V from_{};
  V to_;
  double duration_;
  Ease ease_ = Ease::Linear;
  std::optional<AnimationCurve> curve_;
};

class SequenceNode final : public Node {
 public:
  explicit SequenceNode(const Object& owner) : Node(owner) {}
  ~SequenceNode() override;

  double PassDuration() const override;
  // Filling in; false once the sequence has begun to play or the node cannot go in.
  bool CanChange() const { return !entered && Elapsed() == 0.0 && !killed; }
  bool Add(double start, std::shared_ptr<Node> node);
  bool AddCallback(double start, std::function<void()> call);
  bool AddInterval(double seconds);
  double LastStart() const { return lastStart_; }

 protected:
  void MoveTo(double from, double to, bool silent) override;
  void OnKilled() override;

 private:
  struct Item {
    double start = 0.0;
    std::shared_ptr<Node> node;
    std::function<void()> call;
  };
  void Place(Item item);

  std::vector<Item> items_;  // by start time, then in the order they were put in
  double end_ = 0.0;         // intervals and callbacks count towards the length too
  double lastStart_ = 0.0;
};

}  // namespace platform::tweening
