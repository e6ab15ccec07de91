/*
 * Drives the game frame by frame and owns the systems, scenes and routines. Tick moves the clocks,
 * catches up on physics steps, runs the component hooks and systems in a fixed order, and ends
 * with destruction and scene changes. Callbacks may ask for almost anything in mid-frame, so
 * starts, destroys and scene loads are put in queues that Tick empties at set points. Handles and
 * flags on each component let those queues outlive what they point to and keep each callback from
 * being delivered twice.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {

Engine* current = nullptr;

#ifdef BRIVANTIX_VALIDATE_ENGINE
constexpr bool kValidateEachFrame = true;
#else
constexpr bool kValidateEachFrame = false;
#endif

// Frame-time sums drift by a few ulps; a wait for 1 s over sixty 1/60 s frames must end on the 60th.
constexpr double kTimeTolerance = 1e-7;

// Parameters are taken by value because the coroutine outlives the call that made it. The due time
// grows by the period and not from the moment of the call, so late frames don't add up: a first
// call at 2 s with a period of 0.5 s is due at 2, 2.5 and 3 s. A period of 0 means a single call.
Routine InvokeBody(double firstAt, double period, std::function<void()> call) {
  double at = firstAt;
  co_await Routine::promise_type::UntilScaledTime{at};
  for (;;) {
    call();
    if (period <= 0.0) co_return;
    at += period;
    co_await Routine::promise_type::UntilScaledTime{at};
  }
}

}  // namespace

Engine::Engine() : clock_(std::make_unique<SystemWallClock>()) {
  assert(!current && "one engine at a time");
  current = this;
}

Engine::~Engine() {
  // Objects made by destroy callbacks land in a fresh scene; a few rounds clear those too.
  for (int round = 0; round < 8 && !scenes_.empty(); ++round) DestroyAllScenes();
  // Cleared after the scenes, since destroy callbacks may still start or stop routines.
  routines_.clear();
  // Workers still running keep the queue; what they post from now on is dropped.
  mainThread_->Close();
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// ---------------------------------------------------------------------------------------------
// Frames

void Engine::Tick(double realSeconds) {
  // A NaN, infinite or negative time becomes a frame of zero length; it is still counted and its
  // hooks still run.
  if (!std::isfinite(realSeconds) || realSeconds < 0.0) realSeconds = 0.0;
  ++time_.frameCount;
  time_.unscaledDelta = static_cast<float>(realSeconds);
  time_.unscaledElapsed += realSeconds;
  // The cap applies after scaling and to scaled time alone. With a maximum of 0.1 s, a 0.5 s hitch
  // at scale 1 adds 0.1 s to elapsed but 0.5 s to unscaledElapsed.
  const double scaled = std::min(realSeconds * time_.scale, static_cast<double>(time_.maximumDelta));
  time_.elapsed += scaled;
  mainThread_->Drain();

  // Physics steps catch up with scaled time; inside one, time reads as the step's.
  const double frameElapsed = time_.elapsed;
  const float frameDelta = static_cast<float>(scaled);
  // What is left over carries into the next frame: with a step of 0.02 s and 0.05 s to cover, two
  // steps run and 0.01 s remains. The tolerance keeps rounding from putting off a step that is
  // due.
  while (time_.fixedElapsed + time_.fixedStep <= frameElapsed + kTimeTolerance) {
    time_.fixedElapsed += time_.fixedStep;
    time_.elapsed = time_.fixedElapsed;
    time_.delta = time_.fixedStep;
    time_.inPhysicsStep = true;
    FlushStarts();
    RunHook(physicsList_, Component::kPhysicsStepHook, [](Component& c) { c.OnPhysicsStep(); });
    for (auto& system : systems_) system->PhysicsStep(time_.fixedStep);
    ResumeRoutines(ResumePoint::PhysicsStep);
    time_.inPhysicsStep = false;
  }
  // Puts back the frame's own time, which the steps above replaced with theirs.
  time_.elapsed = frameElapsed;
  time_.delta = frameDelta;

  for (auto& system : systems_) system->Input();
  FlushStarts();
  RunHook(updateList_, Component::kUpdateHook, [](Component& c) { c.OnUpdate(); });
  ResumeRoutines(ResumePoint::Frame);
  for (auto& system : systems_) system->Animate();
  RunHook(lateUpdateList_, Component::kLateUpdateHook, [](Component& c) { c.OnLateUpdate(); });
  for (auto& system : systems_) system->Tweens();
  for (auto& system : systems_) system->Render();
  ResumeRoutines(ResumePoint::EndOfFrame);
  // Objects destroyed during the frame are freed here, when no hook is running, so pointers to
  // them hold until this point.
  ProcessDestruction();
  // Scenes change after the hooks and routines of the frame are done, so none of them sees a scene
  // vanish halfway. Systems hear of it once, however many requests were handled.
  if (!sceneRequests_.empty()) {
    ProcessSceneRequests();
    for (auto& system : systems_) system->ScenesChanged();
  }
  if constexpr (kValidateEachFrame) AbortOnBrokenInvariants();
}

template <class Hook>
void Engine::RunHook(std::vector<Component*>& list, std::uint8_t bit, Hook hook) {
  bool dropped = false;
  // Components only join the lists when they start, never during this loop.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // Disabled or inactive components are skipped but stay listed. A component starts once in its
    // life, so nothing would put it back on the list when it is enabled again.
    if (!component || !component->enabled_ || !component->owner_->activeInHierarchy_) continue;
    hook(*component);
    // Each started component is put on all three lists; one whose bit is off after the call leaves
    // this list for good. The entry is set to null and erased after the loop, so the indexes hold.
    if (!(component->hooks_ & bit)) {
      list[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(list, nullptr);
}

template <class Visit>
void Engine::ForEachLiveComponent(Visit visit) {
  // Collected first: a callback may create or destroy objects.
  std::vector<Handle<Component>> components;
  VisitActive([&](GameObject& object) {
    for (auto& component : object.components_) components.emplace_back(component.get());
    return true;
  });
  for (auto& handle : components) {
    Component* component = handle.Get();
    // An earlier callback may have destroyed or released this one. Components that are disabled
    // but awake are still visited.
    if (component && component->awoken_ && !component->released_) visit(*component);
  }
}

void Engine::Pause(bool paused) {
  if (paused_ == paused) return;
  // Set before the callbacks, so one that asks for the same state again returns at once.
  paused_ = paused;
  ForEachLiveComponent([paused](Component& component) { component.OnPause(paused); });
  for (auto& system : systems_) system->Pause(paused);
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set first, so a callback that calls Quit doesn't start a second round.
  quitRequested_ = true;
  ForEachLiveComponent([](Component& component) { component.OnQuit(); });
  for (auto& system : systems_) system->Quit();
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  // Systems run in the order they were added, within each phase of Tick. Don't add one from a
  // system's own callback: Tick is looping over this vector, and growing it would break the loop.
  systems_.push_back(std::move(system));
  return *systems_.back();
}

void Engine::TimeScale(float scale) {
  // Zero is allowed: scaled time, and with it physics steps and scaled waits, stands still while
  // unscaled time runs on.
  if (!std::isfinite(scale) || scale < 0.0f) {
    LogWarning("time scale must be a number of 0 or more; it stays " + std::to_string(time_.scale));
    return;
  }
  time_.scale = scale;
}

void Engine::FixedStep(float seconds) {
  // Too short a step would make a frame run an unbounded number of steps.
  constexpr float kShortest = 0.0001f;
  if (!std::isfinite(seconds) || seconds < kShortest) {
    LogWarning("physics step must be at least 0.0001 s; it stays " + std::to_string(time_.fixedStep));
    return;
  }
  time_.fixedStep = seconds;
}

void Engine::SetClock(std::unique_ptr<WallClock> clock) {
  // A null clock is ignored, so the engine keeps the one it has.
  if (clock) clock_ = std::move(clock);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::ComponentAttached(Component& component) {
  component.serial_ = ++componentSerial_;
  // Inside a batch the wake-up is put off until EndBatch. A component on an inactive object is not
  // woken here at all; RefreshActive does that once the object becomes active.
  if (batchDepth_ > 0) {
    batchComponents_.emplace_back(&component);
  } else if (component.owner_->activeInHierarchy_) {
    Wake(component);
  }
}

void Engine::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Moved out first, because OnWake may open another batch, which would add to the member list
  // while this loop runs.
  auto created = std::move(batchComponents_);
  batchComponents_.clear();
  for (auto& handle : created) {
    Component* component = handle.Get();
    if (component && component->owner_->activeInHierarchy_) Wake(*component);
  }
}

void Engine::Wake(Component& component) {
  if (component.awoken_ || component.released_) return;
  // Set before OnWake, so that a change of active state made inside it can't wake the component
  // again. The check after the call is needed because OnWake may disable the component or
  // deactivate its object.
  component.awoken_ = true;
  component.OnWake();
  if (component.enabled_ && component.owner_->activeInHierarchy_) {
    DeliverEnabled(component);
    QueueStart(component);
  }
}

// enableDelivered_ makes OnEnabled and OnDisabled strictly alternate, however many paths lead
// here. A component that never got OnEnabled gets no OnDisabled either.
void Engine::DeliverEnabled(Component& component) {
  if (component.enableDelivered_ || component.released_) return;
  component.enableDelivered_ = true;
  component.OnEnabled();
}

void Engine::DeliverDisabled(Component& component) {
  if (!component.enableDelivered_) return;
  component.enableDelivered_ = false;
  component.OnDisabled();
}

void Engine::QueueStart(Component& component) {
  // startQueued_ keeps a component that is turned off and on before the flush from being queued
  // twice.
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  pendingStarts_.emplace_back(&component);
}

void Engine::FlushStarts() {
  // Loops because OnStart may create components, which then start in this same flush.
  while (!pendingStarts_.empty()) {
    auto starting = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Lower start orders go first, and equal ones keep the order in which they were queued. A
    // component that is gone counts as 0 and is skipped below.
    std::stable_sort(starting.begin(), starting.end(), [](const auto& a, const auto& b) {
      const Component* left = a.Get();
      const Component* right = b.Get();
      return (left ? left->startOrder_ : 0) < (right ? right->startOrder_ : 0);
    });
    for (auto& handle : starting) {
      Component* component = handle.Get();
      if (!component) continue;
      // Cleared before the checks, so that a component skipped here can be queued again later.
      component->startQueued_ = false;
      // A component disabled meanwhile starts when it is next enabled.
      if (component->started_ || component->destroying_ || component->released_ || !component->enabled_ ||
          !component->owner_->activeInHierarchy_) {
        continue;
      }
      component->started_ = true;
      updateList_.push_back(component);
      lateUpdateList_.push_back(component);
      physicsList_.push_back(component);
      component->OnStart();
    }
  }
}

void Engine::ComponentEnabledChanged(Component& component) {
  // Nothing is delivered while the object is inactive; Wake or RefreshActive reads enabled_ when
  // it becomes active.
  if (!component.awoken_ || !component.owner_->activeInHierarchy_ || component.released_) return;
  if (component.enabled_) {
    DeliverEnabled(component);
    QueueStart(component);
  } else {
    DeliverDisabled(component);
  }
}

void Engine::RefreshActive(GameObject& object) {
  const bool active = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
  // Stops the walk where nothing changes: a child switched off by itself stays inactive when its
  // parent is activated, and its subtree isn't visited.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  // Callbacks may add components or children; those added are handled on their own.
  const std::size_t count = object.components_.size();
  // A callback may switch the object back. The nested call has then dealt with the components, so
  // this loop gives up instead of sending them outdated callbacks.
  for (std::size_t i = 0; i < count && object.activeInHierarchy_ == active; ++i) {
    Component& component = *object.components_[i];
    if (component.released_) continue;
    if (active) {
      if (!component.awoken_) {
        Wake(component);
      } else if (component.enabled_) {
        DeliverEnabled(component);
        QueueStart(component);
      }
    } else {
      DeliverDisabled(component);
      // Deactivating the object ends the routines for good; activating it again doesn't resume
      // them. Disabling just the component leaves them running.
      StopRoutinesOf(component);
    }
  }
  for (GameObject* child : object.Children()) RefreshActive(*child);
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (owner.released_ || !owner.owner_->activeInHierarchy_) {
    LogWarning("routine not started: '" + owner.owner_->name_ + "' is inactive or destroyed");
    return {};
  }
  Routine::Frame frame = routine.Release();
  if (!frame) return {};
  auto state = std::make_shared<RoutineState>();
  state->frame = frame;
  state->engine = this;
  state->owner = &owner;
  state->ownerToken = owner.Token();
  frame.promise().state = state.get();
  // Listed and counted before the first run: the body runs right here up to its first wait, and it
  // may stop its owner's routines or finish, which lowers the count.
  routines_.push_back(state);
  ++owner.routineCount_;
  RunRoutine(state);
  return RoutineHandle(state);
}

RoutineHandle Engine::StartInvoke(Component& owner, std::string name, float delay, float period,
                                  std::function<void()> call) {
  // A delay or period that is negative, NaN or infinite counts as 0. The due time is in scaled
  // time, and during a physics step it counts from that step's time.
  const double safeDelay = std::isfinite(delay) && delay > 0.0f ? delay : 0.0;
  const double safePeriod = std::isfinite(period) && period > 0.0f ? period : 0.0;
  RoutineHandle handle =
      StartRoutine(owner, InvokeBody(time_.elapsed + safeDelay, safePeriod, std::move(call)));
  // Empty when StartRoutine refused the owner, in which case there is nothing to label.
  if (auto state = handle.State()) {
    state->isInvoke = true;
    state->invokeName = std::move(name);
  }
  return handle;
}

void Engine::RunRoutine(const std::shared_ptr<RoutineState>& state) {
  // The old wait is cleared before resuming, because the body sets up its next one while it runs.
  state->wait = WaitKind::None;
  state->condition = nullptr;
  state->awaited.reset();
  state->operation.reset();
  state->running = true;
  state->frame.resume();
  state->running = false;
  // StopRoutine was called from inside the body. It has already lowered the owner's count, so here
  // just the frame is left to destroy.
  if (state->stopped) {
    state->DestroyFrame();
  } else if (state->frame.done()) {
    state->finished = true;
    state->DestroyFrame();
    --state->owner->routineCount_;
    routinesDirty_ = true;
  }
}

// Marks the routine as stopped but leaves it in routines_, so loops that go by index aren't
// disturbed; ResumeRoutines and ProcessDestruction erase it later.
void Engine::StopRoutine(RoutineState& state) {
  if (state.Done()) return;
  state.stopped = true;
  --state.owner->routineCount_;
  routinesDirty_ = true;
  // A routine this one owns ends with it; one it was merely waiting for goes on.
  if (state.awaited && state.ownsAwaited) StopRoutine(*state.awaited);
  // A routine that stops itself is finished off once it suspends.
  if (!state.running) state.DestroyFrame();
}

void Engine::StopRoutinesOf(Component& owner, bool invokesOnly, std::string_view name) {
  // Index loop: ending a routine runs destructors that may start others.
  for (std::size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    RoutineState& state = *routines_[i];
    if (state.owner != &owner || state.Done()) continue;
    // An empty name matches each invoke of the owner, whereas HasInvoke compares the name as it
    // is.
    if (invokesOnly && (!state.isInvoke || (!name.empty() && state.invokeName != name))) continue;
    StopRoutine(state);
  }
}

bool Engine::HasInvoke(const Component& owner, std::string_view name) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& state) {
    return state->owner == &owner && state->isInvoke && !state->Done() && state->invokeName == name;
  });
}

bool Engine::ReadyToResume(const RoutineState& state, ResumePoint point) const {
  // Waits that end at the Frame point last at least until the next frame, even a wait of 0
  // seconds.
  const bool laterFrame = state.beganFrame < time_.frameCount;
  switch (state.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::ScaledTime:
      return point == ResumePoint::Frame && laterFrame && time_.elapsed + kTimeTolerance >= state.until;
    case WaitKind::RealTime:
      return point == ResumePoint::Frame && laterFrame &&
             time_.unscaledElapsed + kTimeTolerance >= state.until;
    case WaitKind::NextFrame:
      return point == ResumePoint::Frame && laterFrame;
    case WaitKind::EndOfFrame:
      // End-of-frame and physics waits go by pass and not by frame, because one frame can hold
      // several physics steps. A wait begun in pass 7 can end in pass 8 of the same frame.
      return point == ResumePoint::EndOfFrame && state.beganPhase < phaseSerial_;
    case WaitKind::PhysicsStep:
      return point == ResumePoint::PhysicsStep && state.beganPhase < phaseSerial_;
    case WaitKind::Condition:
      // Here and below, a wait with nothing to wait for counts as over.
      return point == ResumePoint::Frame && laterFrame && (!state.condition || state.condition());
    case WaitKind::Routine:
      return point == ResumePoint::Frame && laterFrame && (!state.awaited || state.awaited->Done());
    case WaitKind::Operation:
      return point == ResumePoint::Frame && laterFrame && (!state.operation || state.operation->IsDone());
  }
  return false;
}

void Engine::ResumeRoutines(ResumePoint point) {
  ++phaseSerial_;
  // Routines started during this pass began in it and wait for a later one.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineState& state = *routines_[i];
    if (state.Done() || state.running || !ReadyToResume(state, point)) continue;
    // This copy is needed: the body may start routines, which can make routines_ reallocate and
    // would leave a reference to its element dangling inside RunRoutine.
    std::shared_ptr<RoutineState> keep = routines_[i];
    RunRoutine(keep);
  }
  if (routinesDirty_) {
    std::erase_if(routines_, [](const auto& state) { return state->Done(); });
    routinesDirty_ = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Objects and destruction

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  if (parent) {
    // A child takes its scene and active state from the parent, so one made under an inactive
    // parent isn't woken until that parent is activated.
    created.parent_ = parent;
    created.scene_ = parent->scene_;
    created.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    // While a builder runs, its own scene wins over the active one, so an additive load doesn't
    // scatter its objects into another scene.
    Scene& scene = buildingScene_ ? *buildingScene_ : ActiveScene();
    created.scene_ = &scene;
    scene.roots_.push_back(std::move(object));
  }
  return created;
}

void Engine::Destroy(GameObject& object, float delay) {
  // The delay runs in scaled time. One that is zero, negative or not finite queues the object for
  // the next ProcessDestruction.
  if (std::isfinite(delay) && delay > 0.0f) {
    delayedDestroys_.push_back({Handle<GameObject>(object), time_.elapsed + delay});
    return;
  }
  if (object.destroying_) return;
  object.destroying_ = true;
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  componentDestroyQueue_.emplace_back(&component);
}

// Ends a component's life without freeing it: OnDisabled comes before OnDestroyed, and one that
// never woke gets neither. ProcessDestruction frees the memory later.
void Engine::ReleaseComponent(Component& component) {
  if (component.released_) return;
  component.destroying_ = true;
  DeliverDisabled(component);
  if (component.awoken_) component.OnDestroyed();
  // Routines started by the callbacks above end here too.
  StopRoutinesOf(component);
  component.released_ = true;
}

void Engine::RunDestroyCallbacks(GameObject& object) {
  object.destroying_ = true;
  const std::size_t count = object.components_.size();
  // The object's own components go before those of its children. The count is fixed beforehand
  // because callbacks may add more.
  for (std::size_t i = 0; i < count; ++i) ReleaseComponent(*object.components_[i]);
  for (GameObject* child : object.Children()) RunDestroyCallbacks(*child);
  // Components added by a callback on a dying object go with it.
  for (auto& component : object.components_) ReleaseComponent(*component);
}

void Engine::FreeObject(GameObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  // The parent or scene owns the object, so erasing the entry deletes it along with its whole
  // subtree.
  std::erase_if(siblings, [&](const auto& entry) { return entry.get() == &object; });
}

// Works in three stages: callbacks run until both queues stay empty, then the hook and routine
// lists drop what was released, and memory is freed last. Those lists hold plain pointers, so
// freeing any earlier would leave them dangling.
void Engine::ProcessDestruction() {
  for (auto& delayed : delayedDestroys_) {
    if (delayed.object && time_.elapsed + kTimeTolerance >= delayed.at) {
      Destroy(*delayed.object);
      delayed.object.Reset();
    }
  }
  // Also drops entries whose object was destroyed by other means before its time came.
  std::erase_if(delayedDestroys_, [](const auto& delayed) { return !delayed.object; });

  std::vector<Handle<GameObject>> objects;
  std::vector<Handle<Component>> components;
  // Callbacks may destroy more; keep going until nothing new is asked.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto queuedObjects = std::move(destroyQueue_);
    destroyQueue_.clear();
    auto queuedComponents = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& handle : queuedObjects) {
      if (!handle) continue;
      RunDestroyCallbacks(*handle);
      objects.push_back(handle);
    }
    for (auto& handle : queuedComponents) {
      if (!handle) continue;
      ReleaseComponent(*handle);
      components.push_back(handle);
    }
  }
  if (objects.empty() && components.empty()) return;

  auto released = [](const Component* component) { return !component || component->released_; };
  std::erase_if(updateList_, released);
  std::erase_if(lateUpdateList_, released);
  std::erase_if(physicsList_, released);
  std::erase_if(routines_, [](const auto& state) { return state->Done(); });
  routinesDirty_ = false;

  for (auto& handle : components) {
    Component* component = handle.Get();
    if (!component) continue;
    auto& owned = component->owner_->components_;
    std::erase_if(owned, [&](const auto& entry) { return entry.get() == component; });
  }
  for (auto& handle : objects) {
    // A handle may have gone empty by now: if a parent and its child were both queued, freeing the
    // parent took the child along.
    if (GameObject* object = handle.Get()) FreeObject(*object);
  }
}

// "/UI/Menu" looks for UI among the scene roots, then for Menu below it; "UI/Menu" accepts any
// active object named UI as the start. If the rest of the path isn't found there, the search goes
// on to the next object with that name.
GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  const bool fromRoot = nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  const auto slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);

  GameObject* found = nullptr;
  auto match = [&](GameObject& object) {
    if (object.name_ != first) return true;
    found = rest.empty() ? &object : object.FindChild(rest);
    return found == nullptr;
  };
  if (fromRoot) {
    for (const auto& scene : scenes_) {
      if (scene->unloading_) continue;
      for (const auto& root : scene->roots_) {
        if (root->activeInHierarchy_ && !match(*root)) return found;
      }
    }
    return nullptr;
  }
  VisitActive(match);
  return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& object) {
    if (object.tag_ == tag) found = &object;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  VisitActive([&](GameObject& object) {
    if (object.tag_ == tag) found.push_back(&object);
    return true;
  });
  return found;
}

// Goes depth first, parent before children, and leaves out inactive subtrees. False from visit
// ends the whole walk, not just this branch. The visitor must not create objects, as that can
// change the lists being looped over; ForEachLiveComponent collects handles first for this reason.
bool Engine::VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
  if (!object.activeInHierarchy_) return true;
  if (!visit(object)) return false;
  for (auto& child : object.children_) {
    if (!VisitTree(*child, visit)) return false;
  }
  return true;
}

bool Engine::VisitActive(const std::function<bool(GameObject&)>& visit) const {
  for (const auto& scene : scenes_) {
    if (scene->unloading_) continue;
    for (const auto& root : scene->roots_) {
      if (!VisitTree(*root, visit)) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Scenes

AsyncOp Engine::LoadSceneAdditive(std::string name) {
  auto operation = std::make_shared<AsyncOperation>();
  // The request and the caller share the operation, which completes when Tick handles the request
  // at the end of a frame.
  sceneRequests_.push_back({SceneRequest::Kind::Additive, std::move(name), 0, operation});
  return operation;
}

AsyncOp Engine::LoadScene(std::string name) {
  auto operation = std::make_shared<AsyncOperation>();
  sceneRequests_.push_back({SceneRequest::Kind::Single, std::move(name), 0, operation});
  return operation;
}

AsyncOp Engine::UnloadScene(const Scene& scene) {
  auto operation = std::make_shared<AsyncOperation>();
  // The id picks the scene, since several may have the same name; the name is kept for the log
  // message. No reference is stored, as the scene may be gone by then.
  sceneRequests_.push_back({SceneRequest::Kind::Unload, scene.name_, scene.id_, operation});
  return operation;
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes_) {
    if (!scene->unloading_) loaded.push_back(scene.get());
  }
  return loaded;
}

Scene* Engine::FindScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (!scene->unloading_ && scene->name_ == name) return scene.get();
  }
  return nullptr;
}

Scene& Engine::ActiveScene() {
  // A scene being unloaded is passed over, so objects created by its destroy callbacks land in
  // another scene, which EnsureScene makes if there is none.
  if (activeScene_ && !activeScene_->unloading_) return *activeScene_;
  return EnsureScene();
}

void Engine::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

Scene& Engine::EnsureScene() {
  for (const auto& scene : scenes_) {
    if (!scene->unloading_) return *(activeScene_ = scene.get());
  }
  scenes_.push_back(std::make_unique<Scene>("Untitled", ++sceneSerial_));
  return *(activeScene_ = scenes_.back().get());
}

void Engine::ProcessSceneRequests() {
  // Requests made while these run wait for the next frame.
  auto requests = std::move(sceneRequests_);
  sceneRequests_.clear();
  for (auto& request : requests) {
    bool succeeded = false;
    switch (request.kind) {
      case SceneRequest::Kind::Unload: {
        auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& scene) {
          return scene->id_ == request.sceneId && !scene->unloading_;
        });
        if (found != scenes_.end()) {
          Scene& scene = **found;
          // Set before the callbacks run, so that lookups and new objects keep away from this
          // scene.
          scene.unloading_ = true;
          for (auto& root : scene.roots_) Destroy(*root);
          ProcessDestruction();
          if (activeScene_ == &scene) activeScene_ = nullptr;
          // Looked up again by address: callbacks may have added a scene, which can invalidate the
          // iterator found above.
          std::erase_if(scenes_, [&](const auto& entry) { return entry.get() == &scene; });
          succeeded = true;
        } else {
          LogWarning("scene '" + request.name + "' is not loaded; nothing to unload");
        }
        break;
      }
      case SceneRequest::Kind::Single:
        // Checked before anything is destroyed, so an unknown name leaves the loaded scenes as
        // they are.
        if (!registry_.Find(request.name)) {
          LogError("no scene is registered as '" + request.name + "'");
          break;
        }
        DestroyAllScenes();
        succeeded = BuildScene(request.name);
        break;
      case SceneRequest::Kind::Additive:
        if (!registry_.Find(request.name)) {
          LogError("no scene is registered as '" + request.name + "'");
          break;
        }
        succeeded = BuildScene(request.name);
        break;
    }
    request.operation->Complete(succeeded);
  }
}

bool Engine::BuildScene(const std::string& name) {
  const SceneBuilder* builder = registry_.Find(name);
  if (!builder) return false;
  scenes_.push_back(std::make_unique<Scene>(name, ++sceneSerial_));
  Scene& scene = *scenes_.back();
  // An additive load leaves the active scene alone. After DestroyAllScenes there is none, so a
  // single load becomes active here.
  if (!activeScene_ || activeScene_->unloading_) activeScene_ = &scene;
  {
    // Puts off OnWake until the builder is done, so components can find everything the scene
    // holds. The batch closes at the brace, after buildingScene_ is restored.
    Batch batch(*this);
    Scene* outer = buildingScene_;
    buildingScene_ = &scene;
    (*builder)(scene);
    buildingScene_ = outer;
  }
  return true;
}

void Engine::DestroyAllScenes() {
  for (auto& scene : scenes_) {
    // All scenes are marked before any callback runs, as Destroy just queues. An object created by
    // a callback therefore gets a fresh scene, which isn't marked and outlives the erase below.
    scene->unloading_ = true;
    for (auto& root : scene->roots_) Destroy(*root);
  }
  ProcessDestruction();
  std::erase_if(scenes_, [](const auto& scene) { return scene->unloading_; });
  activeScene_ = nullptr;
}

}  // namespace platform
