/*
 * Plays tweens and sequences by moving each node to an absolute time. Node::GoTo turns that time
 * into a pass and a position within it, and hands the move to MoveTo: a value tween then sets its
 * eased value, while a sequence sends its children to their own local times and runs the callbacks
 * it crosses. The handles at the end hold nodes weakly, so a call on a node that is gone does
 * nothing. A sequence is built first and played afterwards, and a node belongs to at most one
 * sequence. Killing a sequence kills its children.
 */
#include "platform/ui/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/ui/TweenNode.h"

namespace platform {

namespace tweening {

namespace {

// Frame times are float sums; a tween of 1 s over sixty 1/60 s frames must end on the 60th.
constexpr double kTolerance = 1e-6;
// A frame that spans more passes than this skips the ones in between.
constexpr std::int64_t kMaxPassesWalked = 2;

// Negative, infinite and NaN times all become 0, so later sums stay finite.
double NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Node

Node::Node(const Object& owner) : owner_(owner.Token()) {
  // The game object is kept besides the owner so that OwnerAlive can walk its parents. For an
  // owner that is neither a game object nor a component, only its own token is checked.
  if (const auto* object = dynamic_cast<const GameObject*>(&owner)) {
    object_ = object;
  } else if (const auto* component = dynamic_cast<const Component*>(&owner)) {
    object_ = &component->GetGameObject();
  }
  if (object_) objectToken_ = object_->Token();
}

void Node::SetDelay(float seconds) { delay_ = static_cast<float>(NonNegative(seconds)); }

void Node::SetLoops(int count, LoopType type) {
  // Any negative count means endless and is stored as -1; 0 is raised to 1, so a node has at least
  // one pass.
  loops_ = count < 0 ? -1 : std::max(count, 1);
  loopType_ = type;
  if (nested) MakeFinite();
}

void Node::MakeFinite() {
  if (loops_ >= 0) return;
  LogWarning("an endless tween inside a sequence plays one pass");
  loops_ = 1;
}

double Node::TotalDuration() const {
  const double pass = PassDuration();
  // A pass without length cannot be repeated in time, so even an endless node then ends with its
  // delay.
  if (!(pass > 0.0)) return delay_;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + pass * loops_;
}

bool Node::OwnerAlive() const {
  if (!owner_ || !owner_->target) return false;
  if (object_) {
    // The token is tested before object_ is dereferenced, because the object may already be gone.
    if (!objectToken_->target) return false;
    // Destruction is deferred, but a tween of a dying object must stop now.
    for (const GameObject* object = object_; object; object = object->Parent()) {
      if (object->IsBeingDestroyed()) return false;
    }
  }
  return true;
}

bool Node::IsActive() const {
  if (killed || !OwnerAlive()) return false;
  // A child is as active as the sequence around it. If that sequence is gone, parent is null but
  // nested stays true, so the child counts as inactive.
  if (parent) return parent->IsActive();
  return !nested && !completed;
}

// In a yoyo, odd passes run backwards: 0.5 s into pass 1 of a 2 s tween is position 1.5.
double Node::PassPosition(std::int64_t pass, double passTime) const {
  if (loopType_ == LoopType::Yoyo && pass % 2 == 1) return PassDuration() - passTime;
  return passTime;
}

void Node::Call(const std::function<void()>& call) {
  if (!call || !OwnerAlive()) return;
  // A copy: the call may replace the handler it runs from.
  auto run = call;
  run();
}

// Moves the node to `time`, counted from before its delay and clamped to its total, with NaN taken
// as 0. Can go either way. Calls made from inside a running step are ignored through busy_, so a
// handler cannot move the node it runs from.
void Node::GoTo(double time) {
  if (killed || busy_) return;
  if (!OwnerAlive()) {
    MarkKilled();
    return;
  }
  const double total = TotalDuration();
  if (!(time > 0.0)) time = 0.0;
  if (time > total) time = total;
  if (std::isfinite(total) && total - time < kTolerance) time = total;
  // The first entry must go through even when the time is unchanged, or a node without delay would
  // not begin at time 0.
  if (entered && time == time_) return;

  const bool forward = time >= time_;
  time_ = time;
  double local = time - delay_;
  if (local < 0.0 && local > -kTolerance) local = 0.0;
  // Still in the delay. The time is kept but nothing begins, so the start value is not read yet.
  if (local < 0.0 && !entered) return;

  busy_ = true;
  if (!entered) {
    entered = true;
    pass_ = 0;
    // A position before the start, so the first move to 0 counts as a move and a callback placed
    // at 0 is crossed.
    position_ = -1.0;
    Begin();
  }

  // Where the time falls: which pass, how far into it.
  const double pass = PassDuration();
  std::int64_t toPass = 0;
  double passTime = 0.0;
  // With passes of 1 s, local 2.25 is pass 2 at 0.25, while local 2.0 is pass 1 at 1.0. Taking the
  // boundary as the end of the earlier pass lets the end value be set before a restart.
  if (local > 0.0 && pass > 0.0) {
    const double passes = local / pass;
    const double nearest = std::round(passes);
    const std::int64_t last = loops_ < 0 ? std::numeric_limits<std::int64_t>::max() / 2 : loops_ - 1;
    if (std::abs(local - nearest * pass) < kTolerance && nearest >= 1.0) {
      // On a boundary: the end of the earlier pass.
      toPass = static_cast<std::int64_t>(std::min(nearest - 1.0, static_cast<double>(last)));
      passTime = pass;
    } else {
      toPass = static_cast<std::int64_t>(std::min(std::floor(passes), static_cast<double>(last)));
      passTime = std::clamp(local - static_cast<double>(toPass) * pass, 0.0, pass);
    }
  }

  bool moved = false;
  auto moveTo = [&](double position) {
    if (position == position_) return;
    MoveTo(position_, position, false);
    position_ = position;
    moved = true;
  };
  if (forward) {
    // A jump from pass 0 to pass 5 goes silently to the end of pass 4 and walks on from there, so
    // callbacks in the skipped passes do not run.
    if (toPass - pass_ > kMaxPassesWalked) {
      pass_ = toPass - 1;
      const double at = PassPosition(pass_, pass);
      MoveTo(position_, at, true);
      position_ = at;
    }
    // Passes before the last are walked to their end, so their callbacks run. The test of killed
    // stops the walk when a callback kills the node.
    for (std::int64_t k = pass_; k <= toPass && !killed; ++k) {
      if (k > pass_) {
        pass_ = k;
        if (loopType_ == LoopType::Restart) {
          // The rewind is silent: children go back to their start without running callbacks on the
          // way. A yoyo needs no rewind, since its next pass starts where this one ended.
          MoveTo(position_, 0.0, true);
          position_ = -1.0;  // what lies at the start runs again
        }
      }
      moveTo(PassPosition(k, k == toPass ? passTime : pass));
    }
  } else {
    // The mirror of the forward walk: skipped passes are jumped silently, earlier ones are walked
    // down to their start, and a restart loop jumps to the end of the pass before.
    if (pass_ - toPass > kMaxPassesWalked) {
      pass_ = toPass + 1;
      const double at = PassPosition(pass_, 0.0);
      MoveTo(position_, at, true);
      position_ = at;
    }
    for (std::int64_t k = pass_; k >= toPass && !killed; --k) {
      if (k < pass_) {
        pass_ = k;
        if (loopType_ == LoopType::Restart) {
          MoveTo(position_, pass, true);
          position_ = pass;
        }
      }
      moveTo(PassPosition(k, k == toPass ? passTime : 0.0));
    }
  }

  if (!killed && moved) Call(onUpdate);
  if (!killed) {
    // Going back clears the mark, so reaching the end again calls onComplete once more. While the
    // mark stands it is not repeated.
    if (!forward) {
      completed = false;
    } else if (std::isfinite(total) && time_ == total && !completed) {
      completed = true;
      Call(onComplete);
    }
  }
  busy_ = false;
  // A Kill(true) made during the step was put off until here, where busy_ no longer blocks GoTo.
  if (pendingComplete_) {
    pendingComplete_ = false;
    Kill(true);
  }
}

double Node::FinalTime() const {
  if (loops_ >= 0) return TotalDuration();
  const double pass = PassDuration();
  if (!(pass > 0.0)) return delay_;
  // Endless: the end of the pass under way that finishes at the far end.
  std::int64_t k = entered ? pass_ : 0;
  // An odd yoyo pass ends at the start value, so one more is added: in pass 1 with 1 s passes, k
  // becomes 2 and the time is delay + 3.
  if (loopType_ == LoopType::Yoyo && k % 2 == 1) ++k;
  return delay_ + static_cast<double>(k + 1) * pass;
}

void Node::Complete() {
  const bool wasCompleted = completed;
  // While this is set, a Kill(true) from a handler kills at once instead of completing a second
  // time.
  completing_ = true;
  GoTo(FinalTime());
  completing_ = false;
  // An endless node never reaches its total, so its completion is called here.
  if (!killed && !completed && !wasCompleted) {
    completed = true;
    Call(onComplete);
  }
}

// Without `complete` the values stay where they are. With it the node goes to its end first, which
// may run callbacks, and is then killed.
void Node::Kill(bool complete) {
  if (killed) return;
  if (complete && !completing_) {
    if (busy_) {
      // Finished once the step under way returns.
      pendingComplete_ = true;
      return;
    }
    Complete();
  }
  MarkKilled();
}

void Node::MarkKilled() {
  if (killed) return;
  // Set before OnKilled, so a repeated call returns early and the hook runs once.
  killed = true;
  OnKilled();
}

// ---------------------------------------------------------------------------------------------
// Value tweens

template <class V>
ValueNode<V>::ValueNode(const Object& owner, std::function<V()> get, std::function<void(const V&)> set,
                        const V& to, float duration)
    : Node(owner), get_(std::move(get)), set_(std::move(set)), to_(to), duration_(NonNegative(duration)) {}

template <class V>
void ValueNode<V>::Begin() {
  // Read when the tween begins, not when it is made, so a tween later in a sequence starts from
  // what earlier ones left.
  if (get_ && OwnerAlive()) from_ = get_();
}

// Silent moves set the value too, since only callbacks are held back. At position 0.5 of a 2 s
// tween t is 0.25; without a duration t is 1, which gives the end value at once. A curve takes
// precedence over the ease.
template <class V>
void ValueNode<V>::MoveTo(double /*from*/, double to, bool /*silent*/) {
  if (!OwnerAlive()) {
    MarkKilled();
    return;
  }
  if (!set_) return;
  const float t = duration_ > 0.0 ? static_cast<float>(std::clamp(to / duration_, 0.0, 1.0)) : 1.0f;
  const float eased = curve_ ? curve_->Evaluate(t) : Evaluate(ease_, t);
  set_(Lerp(from_, to_, eased));
}

template class ValueNode<float>;
template class ValueNode<Vector3>;
template class ValueNode<Color>;

// ---------------------------------------------------------------------------------------------
// Sequences

SequenceNode::~SequenceNode() {
  // Children are shared and may outlive the sequence, so their raw parent pointers must be
  // cleared.
  for (Item& item : items_) {
    if (item.node) item.node->parent = nullptr;
  }
}

// Worked out anew on each call, because a child's delay or loops count towards its end. Callbacks
// and intervals count through end_.
double SequenceNode::PassDuration() const {
  double length = end_;
  for (const Item& item : items_) {
    if (item.node) length = std::max(length, item.start + item.node->TotalDuration());
  }
  return length;
}

void SequenceNode::Place(Item item) {
  // The upper bound puts an item after those with the same start, so equal starts keep the order
  // in which they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double start, const Item& other) { return start < other.start; });
  items_.insert(at, std::move(item));
}

bool SequenceNode::Add(double start, std::shared_ptr<Node> node) {
  if (!CanChange() || !node || node->nested || node->killed || node->entered || node->Elapsed() != 0.0) {
    return false;
  }
  // Refuses the sequence itself and any sequence around it. Such a loop would make PassDuration
  // recurse without end.
  for (const Node* above = this; above; above = above->parent) {
    if (above == node.get()) return false;
  }
  if (!std::isfinite(start) || start < 0.0) start = 0.0;
  node->nested = true;
  node->parent = this;
  // An endless child would make the length infinite, and nothing appended after it would ever be
  // reached.
  node->MakeFinite();
  lastStart_ = start;
  Place({start, std::move(node), nullptr});
  return true;
}

bool SequenceNode::AddCallback(double start, std::function<void()> call) {
  if (!CanChange() || !call) return false;
  if (!std::isfinite(start) || start < 0.0) start = 0.0;
  // The callback's time counts towards the length, so one placed after the last tween is still
  // reached. lastStart_ stays as it is, so Join still lines up with the last tween or interval.
  end_ = std::max(end_, start);
  Place({start, nullptr, std::move(call)});
  return true;
}

bool SequenceNode::AddInterval(double seconds) {
  if (!CanChange()) return false;
  const double start = PassDuration();
  // A Join after an interval starts with the interval. If the length is 2 and the interval 0.5,
  // Join places at 2 and Append at 2.5.
  lastStart_ = start;
  end_ = start + (std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0);
  return true;
}

void SequenceNode::MoveTo(double from, double to, bool silent) {
  const bool forward = to >= from;
  const std::size_t count = items_.size();
  for (std::size_t j = 0; j < count && !killed; ++j) {
    if (!OwnerAlive()) {
      MarkKilled();
      return;
    }
    // Forwards in time order, so a step that starts where another ends reads its end value.
    Item& item = items_[forward ? j : count - 1 - j];
    if (item.node) {
      Node& child = *item.node;
      // A child whose start is not reached stays untouched, so it does not read its start value
      // early. One that has begun is still moved when time runs back past its start, and GoTo
      // clamps it to 0.
      if (child.killed || (!child.entered && to < item.start)) continue;
      child.GoTo(to - item.start);
    } else if (!silent) {
      // The starting point is excluded and the end included, so a callback at 1 runs on the move
      // from 0.5 to 1 and not again from 1 to 1.5.
      const bool crossed =
          forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
      if (crossed) Call(item.call);
    }
  }
}

void SequenceNode::OnKilled() {
  // Nested sequences pass this on to their own children. No end values are set.
  for (Item& item : items_) {
    if (item.node) item.node->MarkKilled();
  }
}

}  // namespace tweening

// ---------------------------------------------------------------------------------------------
// Handles

TweenRef& TweenRef::SetEase(Ease ease) {
  // The node is locked for the length of the call. If it is gone the setting is dropped, and the
  // chain goes on.
  if (auto node = node_.lock()) node->SetEase(ease);
  return *this;
}

TweenRef& TweenRef::SetCurve(AnimationCurve curve) {
  if (auto node = node_.lock()) node->SetCurve(std::move(curve));
  return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto node = node_.lock()) node->SetDelay(seconds);
  return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopType type) {
  if (auto node = node_.lock()) node->SetLoops(count, type);
  return *this;
}

TweenRef& TweenRef::SetIgnoreTimeScale(bool ignore) {
  if (auto node = node_.lock()) node->ignoreTimeScale = ignore;
  return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> call) {
  if (auto node = node_.lock()) node->onUpdate = std::move(call);
  return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> call) {
  if (auto node = node_.lock()) node->onComplete = std::move(call);
  return *this;
}

void TweenRef::Kill(bool complete) {
  if (auto node = node_.lock()) node->Kill(complete);
}

bool TweenRef::IsActive() const {
  auto node = node_.lock();
  return node && node->IsActive();
}

// `keep` holds the node alive while the caller uses the raw pointer, so it must outlive that use.
// The cast relies on a SequenceRef holding nothing but sequence nodes.
tweening::SequenceNode* SequenceRef::Lock(std::shared_ptr<tweening::Node>& keep) const {
  keep = node_.lock();
  return static_cast<tweening::SequenceNode*>(keep.get());
}

namespace {

void Refused(const char* what) {
  LogWarning(std::string(what) +
             " refused: the sequence has begun, or the tween has begun, is in a sequence or was killed");
}

}  // namespace

SequenceRef& SequenceRef::Append(const TweenRef& tween) {
  std::shared_ptr<tweening::Node> keep;
  if (auto* sequence = Lock(keep)) {
    // Starts at the present end: after tweens of 1 s and 0.5 s the next begins at 1.5. An empty or
    // expired tween handle is refused as well.
    if (!sequence->Add(sequence->PassDuration(), tween.node_.lock())) Refused("append");
  }
  return *this;
}

SequenceRef& SequenceRef::AppendInterval(float seconds) {
  std::shared_ptr<tweening::Node> keep;
  if (auto* sequence = Lock(keep)) {
    if (!sequence->AddInterval(seconds)) Refused("interval");
  }
  return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> call) {
  std::shared_ptr<tweening::Node> keep;
  if (auto* sequence = Lock(keep)) {
    if (!sequence->AddCallback(sequence->PassDuration(), std::move(call))) Refused("callback");
  }
  return *this;
}

SequenceRef& SequenceRef::Join(const TweenRef& tween) {
  std::shared_ptr<tweening::Node> keep;
  if (auto* sequence = Lock(keep)) {
    // Starts with the tween or interval placed last, not at the end: after appending A (1 s) and
    // B, a joined C begins at 1 with B.
    if (!sequence->Add(sequence->LastStart(), tween.node_.lock())) Refused("join");
  }
  return *this;
}

SequenceRef& SequenceRef::Insert(float atSeconds, const TweenRef& tween) {
  std::shared_ptr<tweening::Node> keep;
  if (auto* sequence = Lock(keep)) {
    // May overlap other items or lie past the end, which lengthens the sequence. A later Join
    // lines up with this start.
    if (!sequence->Add(atSeconds, tween.node_.lock())) Refused("insert");
  }
  return *this;
}

SequenceRef& SequenceRef::InsertCallback(float atSeconds, std::function<void()> call) {
  std::shared_ptr<tweening::Node> keep;
  if (auto* sequence = Lock(keep)) {
    if (!sequence->AddCallback(atSeconds, std::move(call))) Refused("callback");
  }
  return *this;
}

SequenceRef& SequenceRef::SetDelay(float seconds) {
  // This and the forwards below use a temporary TweenRef on the same node and return the
  // SequenceRef, so Append and the like can still follow in the chain.
  TweenRef(node_).SetDelay(seconds);
  return *this;
}

SequenceRef& SequenceRef::SetLoops(int count, LoopType type) {
  TweenRef(node_).SetLoops(count, type);
  return *this;
}

SequenceRef& SequenceRef::SetIgnoreTimeScale(bool ignore) {
  TweenRef(node_).SetIgnoreTimeScale(ignore);
  return *this;
}

SequenceRef& SequenceRef::OnUpdate(std::function<void()> call) {
  TweenRef(node_).OnUpdate(std::move(call));
  return *this;
}

SequenceRef& SequenceRef::OnComplete(std::function<void()> call) {
  TweenRef(node_).OnComplete(std::move(call));
  return *this;
}

void SequenceRef::Kill(bool complete) { TweenRef(node_).Kill(complete); }

bool SequenceRef::IsActive() const { return TweenRef(node_).IsActive(); }

}  // namespace platform
