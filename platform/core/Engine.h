#pragma once
// The runtime: scenes of objects with components, the frame loop, time, routines and deferred
// destruction. One engine runs at a time; Engine::Current() reaches it from game code.
//
// Frame order: what worker threads posted to the main-thread queue, physics steps (each:
// physics-step hooks, simulation, routines waiting for the step), input, update, routines,
// animation, late update, tweens, render, end-of-frame routines, deferred destruction, scene loads
// and unloads (then, if there were any, the systems hear that the scenes changed).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"

namespace platform {

struct FrameTime {
  double elapsed = 0.0;          // scaled seconds since the engine began
  double unscaledElapsed = 0.0;  // real seconds since the engine began
  double fixedElapsed = 0.0;     // scaled time of the last physics step
  float delta = 0.0f;            // scaled length of this frame (the fixed step inside a step)
  float unscaledDelta = 0.0f;
  float fixedStep = 0.02f;
  float scale = 1.0f;
  float maximumDelta = 1.0f / 3.0f;  // a long stall counts as this much scaled time
  std::uint64_t frameCount = 0;
  bool inPhysicsStep = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Frames.
  // Runs one frame that took `realSeconds` of real time.
  void Tick(double realSeconds);
  void Pause(bool paused);
  bool IsPaused() const { return paused_; }
  // Tells every component, then asks the loop to end.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
  // Where worker threads post their results; drained at the start of each frame, closed when the
  // engine ends. Hand the pointer itself to a worker.
  const std::shared_ptr<MainThreadQueue>& MainThread() const { return mainThread_; }

  // Time.
  const FrameTime& Time() const { return time_; }
  void TimeScale(float scale);
  void FixedStep(float seconds);
  const WallClock& Clock() const { return *clock_; }
  void SetClock(std::unique_ptr<WallClock> clock);

  // Scenes.
  SceneRegistry& Scenes() { return registry_; }
  AsyncOp LoadSceneAdditive(std::string name);
  // Replaces every loaded scene.
  AsyncOp LoadScene(std::string name);
  AsyncOp UnloadScene(const Scene& scene);
  std::vector<Scene*> LoadedScenes() const;
  Scene* FindScene(std::string_view name) const;
  Scene& ActiveScene();
  void SetActiveScene(Scene& scene);

  // Objects.
  LayerNames& Layers() { return layers_; }
  const LayerNames& Layers() const { return layers_; }
  // Changes whenever an object moves to another parent, so whoever caches what lies above an
  // object can tell it is stale.
  std::uint64_t HierarchyRevision() const { return hierarchyRevision_; }
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame (or `delay` scaled seconds later); destroys the children
  // and ends the object's routines, delayed calls and subscriptions.
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitActive([&](GameObject& object) {
      found = object.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    VisitActive([&](GameObject& object) {
      object.CollectComponents(found);
      return true;
    });
    return found;
  }

  // Diagnostics.
  // The broken invariants of the engine's lists and flags, one line each naming the invariant;
  // empty when the books agree. Built with BRIVANTIX_VALIDATE_ENGINE, every frame ends with this
  // check and aborts on a broken one.
  std::vector<std::string> BrokenInvariants() const;

  // While a batch is open, wakes wait; when the outermost batch closes, every component created in
  // it wakes (in creation order) before any of them starts.
  class Batch {
   public:
    explicit Batch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }
    ~Batch() { engine_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Engine& engine_;
  };

 private:
  friend class Component;
  friend class GameObject;
  friend struct Routine::promise_type;
  // Defined only by the tests that plant faults in the bookkeeping.
  friend struct EngineTestAccess;

  // The end-of-frame check of the bookkeeping (EngineValidation.cpp).
  class Validation;
  void AbortOnBrokenInvariants() const;

  enum class ResumePoint { PhysicsStep, Frame, EndOfFrame };
  struct SceneRequest {
    enum class Kind { Additive, Single, Unload } kind;
    std::string name;
    std::uint64_t sceneId = 0;
    AsyncOp operation;
  };
  struct DelayedDestroy {
    Handle<GameObject> object;
    double at;
  };

  // Lifecycle.
  void ComponentAttached(Component& component);
  void Wake(Component& component);
  void DeliverEnabled(Component& component);
  void DeliverDisabled(Component& component);
  void QueueStart(Component& component);
  void FlushStarts();
  void EndBatch();
  void ComponentEnabledChanged(Component& component);
  void RefreshActive(GameObject& object);
  template <class Hook>
  void RunHook(std::vector<Component*>& list, std::uint8_t bit, Hook hook);
  template <class Visit>
  void ForEachLiveComponent(Visit visit);

  // Routines.
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  RoutineHandle StartInvoke(Component& owner, std::string name, float delay, float period,
                            std::function<void()> call);
  void StopRoutine(RoutineState& state);
  void StopRoutinesOf(Component& owner, bool invokesOnly = false, std::string_view name = {});
  bool HasInvoke(const Component& owner, std::string_view name) const;
  void ResumeRoutines(ResumePoint point);
  bool ReadyToResume(const RoutineState& state, ResumePoint point) const;
  void RunRoutine(const std::shared_ptr<RoutineState>& state);

  // Destruction and scenes.
  void ProcessDestruction();
  void RunDestroyCallbacks(GameObject& object);
  void ReleaseComponent(Component& component);
  void FreeObject(GameObject& object);
  void ProcessSceneRequests();
  bool BuildScene(const std::string& name);
  void DestroyAllScenes();
  Scene& EnsureScene();
  bool VisitActive(const std::function<bool(GameObject&)>& visit) const;
  static bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit);

  FrameTime time_;
  LayerNames layers_;
  std::uint64_t hierarchyRevision_ = 0;
  std::unique_ptr<WallClock> clock_;
  SceneRegistry registry_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  std::vector<SceneRequest> sceneRequests_;
  std::uint64_t sceneSerial_ = 0;

  std::uint64_t componentSerial_ = 0;
  int batchDepth_ = 0;
  std::vector<Handle<Component>> batchComponents_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> physicsList_;

  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::uint64_t phaseSerial_ = 0;
  bool routinesDirty_ = false;

  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  bool paused_ = false;
  bool quitRequested_ = false;
};

// Game-facing time, read from the running engine.
class Time {
 public:
  static double Elapsed() { return Engine::Current().Time().elapsed; }
  static double UnscaledElapsed() { return Engine::Current().Time().unscaledElapsed; }
  static float Delta() { return Engine::Current().Time().delta; }
  static float UnscaledDelta() { return Engine::Current().Time().unscaledDelta; }
  static float FixedStep() { return Engine::Current().Time().fixedStep; }
  static void FixedStep(float seconds) { Engine::Current().FixedStep(seconds); }
  static float Scale() { return Engine::Current().Time().scale; }
  static void Scale(float scale) { Engine::Current().TimeScale(scale); }
  static std::uint64_t FrameCount() { return Engine::Current().Time().frameCount; }
  static bool InPhysicsStep() { return Engine::Current().Time().inPhysicsStep; }
  static TimePoint UtcNow() { return Engine::Current().Clock().UtcNow(); }
  static TimePoint LocalNow() { return Engine::Current().Clock().LocalNow(); }
};

// Deferred destruction through the running engine.
inline void Destroy(GameObject& object, float delay = 0.0f) { object.GetEngine().Destroy(object, delay); }
inline void Destroy(Component& component) { component.GetEngine().Destroy(component); }

}  // namespace platform
