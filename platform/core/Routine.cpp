/*
 * Records what a suspended routine is waiting for. A co_await in a routine body reaches one of
 * these overloads, which stamps the wait through Begin, fills in the field that kind of wait needs
 * and suspends the body; whoever reads RoutineState decides when to resume it. The promise's state
 * pointer and the engine inside it must be set before the body first runs, because Begin
 * dereferences both.
 */
#include "platform/core/Routine.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

namespace {

// Negative or non-numeric waits count as no wait at all (they still end on a later frame).
double SafeSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0; }

}  // namespace

// The frame and phase stamps let the reader of the state tell a wait that has just begun from an
// older one.
void Routine::promise_type::Begin(WaitKind kind) {
  const FrameTime& time = state->engine->Time();
  state->wait = kind;
  state->beganFrame = time.frameCount;
  state->beganPhase = state->engine->phaseSerial_;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
  Begin(WaitKind::ScaledTime);
  state->until = state->engine->Time().elapsed + SafeSeconds(wait.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(UntilScaledTime wait) {
  Begin(WaitKind::ScaledTime);
  // An absolute deadline keeps frame overshoot from adding up: a one-second repeat resumed at 1.02
  // can still aim for 2.0, not 2.02.
  state->until = wait.time;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForRealSeconds wait) {
  Begin(WaitKind::RealTime);
  state->until = state->engine->Time().unscaledElapsed + SafeSeconds(wait.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  Begin(WaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  Begin(WaitKind::EndOfFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextPhysicsStep) {
  Begin(WaitKind::PhysicsStep);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
  Begin(WaitKind::Condition);
  state->condition = std::move(wait.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
  Begin(WaitKind::Condition);
  // Inverted because the stored condition means "resume when true". An empty function ends the
  // wait, as calling it would throw.
  state->condition = [condition = std::move(wait.condition)] { return !condition || !condition(); };
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
  Begin(WaitKind::Routine);
  RoutineHandle started = state->engine->StartRoutine(*state->owner, std::move(child));
  state->awaited = started.State();
  state->ownsAwaited = true;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(const RoutineHandle& other) {
  Begin(WaitKind::Routine);
  state->awaited = other.State();
  state->ownsAwaited = false;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(AsyncOp operation) {
  Begin(WaitKind::Operation);
  state->operation = std::move(operation);
  return {};
}

}  // namespace platform
