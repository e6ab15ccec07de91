#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs synchronously up to its
// first wait; the engine resumes it when the wait is over. It ends with its owner, and stops when
// the owner's object is deactivated.
//
//   Routine SplashLoader::LoadGame() {
//     co_await WaitForSeconds{2.0f};
//     co_await engine.LoadSceneAdditive("Menu");
//   }
//
// Write routines as member functions or free functions; a capturing lambda coroutine would outlive
// its captures.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Object.h"

namespace platform {

class Component;
class Engine;
class RoutineHandle;

// Waits. Seconds waits complete on the first frame at or after the time; frame, seconds,
// condition, routine and operation waits never complete in the frame they began.
struct WaitForSeconds {
  float seconds;
};
struct WaitForRealSeconds {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

enum class WaitKind : std::uint8_t {
  None,
  ScaledTime,
  RealTime,
  NextFrame,
  EndOfFrame,
  PhysicsStep,
  Condition,
  Routine,
  Operation,
};

struct RoutineState {
  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState() { DestroyFrame(); }

  void DestroyFrame() {
    if (frame) std::exchange(frame, nullptr).destroy();
  }
  bool Done() const { return finished || stopped; }

  std::coroutine_handle<> frame;
  Engine* engine = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::string invokeName;  // set for named delayed calls
  bool isInvoke = false;

  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::uint64_t beganFrame = 0;
  std::uint64_t beganPhase = 0;
  std::function<bool()> condition;        // resume when true
  std::shared_ptr<RoutineState> awaited;  // resume when it is done
  bool ownsAwaited = false;               // the awaited routine was started by this wait
  AsyncOp operation;                      // resume when it is done

  bool running = false;
  bool finished = false;
  bool stopped = false;
};

// The return type of a routine body.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Exceptions never cross a component boundary.
    void unhandled_exception() noexcept { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds wait);
    std::suspend_always await_transform(WaitForRealSeconds wait);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(NextPhysicsStep);
    std::suspend_always await_transform(WaitUntil wait);
    std::suspend_always await_transform(WaitWhile wait);
    std::suspend_always await_transform(Routine child);
    std::suspend_always await_transform(const RoutineHandle& other);
    std::suspend_always await_transform(AsyncOp operation);

    // Internal: wait until scaled time reaches an absolute value (drift-free repeating calls).
    struct UntilScaledTime {
      double time;
    };
    std::suspend_always await_transform(UntilScaledTime wait);

   private:
    void Begin(WaitKind kind);
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (frame_) frame_.destroy();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  // Hands the coroutine frame to the engine.
  Frame Release() { return std::exchange(frame_, {}); }

 private:
  explicit Routine(Frame frame) : frame_(frame) {}
  Frame frame_;
};

// Refers to a started routine; reads as not running once it finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsRunning() const {
    auto state = state_.lock();
    return state && !state->Done();
  }
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<RoutineState> State() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace platform
