/*
 * Passes a component's requests on to its object and to the engine, which keeps the routines and
 * delayed calls. Enabled and IsActiveAndEnabled test owner_ first; the calls that reach the engine
 * need it set.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace platform {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

Engine& Component::GetEngine() const { return owner_->GetEngine(); }

void Component::Enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the field changes, and nobody is told.
  if (owner_) GetEngine().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetEngine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
  auto state = routine.State();
  // A handle to another component's routine, or one with no state, is ignored.
  if (state && state->owner == this) GetEngine().StopRoutine(*state);
}

void Component::StopAllRoutines() { GetEngine().StopRoutinesOf(*this); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  // The same engine call as InvokeRepeating, with a period of 0 for no repeats.
  GetEngine().StartInvoke(*this, std::move(name), delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float period, std::function<void()> call) {
  GetEngine().StartInvoke(*this, std::move(name), delay, period, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { GetEngine().StopRoutinesOf(*this, true, name); }

void Component::CancelInvoke() { GetEngine().StopRoutinesOf(*this, true); }

bool Component::IsInvoking(std::string_view name) const { return GetEngine().HasInvoke(*this, name); }

}  // namespace platform
