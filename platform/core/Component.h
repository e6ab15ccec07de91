#pragma once
// A piece of behaviour on a scene object. The engine drives it through the hooks below:
// wake (on creation, or first activation; within a batch every wake runs before any start),
// start (just before its first update or physics step), update, late update, physics step,
// enabled and disabled, destroyed, pause and resume, quit.
//
// Override only the hooks a component needs and never call the base version of a hook: the
// engine learns from the base version that a component has no such hook and stops calling it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void Enabled(bool enabled);
  // Enabled and its object active in the tree.
  bool IsActiveAndEnabled() const;

  // Lower numbers start first among the components that start together. Set it before the start.
  int StartOrder() const { return startOrder_; }
  void StartOrder(int order) { startOrder_ = order; }
  bool HasStarted() const { return started_; }

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // Delayed and repeating calls by name, cancelled by name; they live like routines.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string name, float delay, float period, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void OnWake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() { hooks_ &= ~kUpdateHook; }
  virtual void OnLateUpdate() { hooks_ &= ~kLateUpdateHook; }
  virtual void OnPhysicsStep() { hooks_ &= ~kPhysicsStepHook; }
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

 private:
  friend class Engine;
  friend class GameObject;

  static constexpr std::uint8_t kUpdateHook = 1;
  static constexpr std::uint8_t kLateUpdateHook = 2;
  static constexpr std::uint8_t kPhysicsStepHook = 4;

  GameObject* owner_ = nullptr;
  std::uint64_t serial_ = 0;  // creation order
  int startOrder_ = 0;
  int routineCount_ = 0;
  std::uint8_t hooks_ = kUpdateHook | kLateUpdateHook | kPhysicsStepHook;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableDelivered_ = false;  // OnEnabled ran and OnDisabled has not
  bool destroying_ = false;
  bool released_ = false;  // gone from the engine's lists, about to be freed
};

}  // namespace platform
