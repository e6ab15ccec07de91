// Costs of the runtime's hot paths: a frame of many components, batch creation and destruction,
// and raising an event.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace {

using namespace platform;

constexpr int kComponents = 2000;
constexpr int kRoutines = 500;
constexpr double kStep = 0.02;

int sink = 0;

class Ticker : public Component {
 protected:
  void OnUpdate() override { ++sink; }
  void OnLateUpdate() override { ++sink; }
  void OnPhysicsStep() override { ++sink; }
};

class Waiter : public Component {
 public:
  Routine WaitLong() { co_await WaitForSeconds{1e9f}; }

 protected:
  void OnStart() override { StartRoutine(WaitLong()); }
};

// The baseline: the engine frame's virtual calls in a plain loop, over plain copies of its two
// classes. The waiters take no call per frame, as the engine drops components without a hook; they
// keep a second class in play, so the compiler cannot turn the tickers' calls into direct ones.
struct PlainHooks {
  virtual ~PlainHooks() = default;
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void PhysicsStep() {}
};
struct PlainTicker : PlainHooks {
  void Update() override { ++sink; }
  void LateUpdate() override { ++sink; }
  void PhysicsStep() override { ++sink; }
};
struct PlainWaiter : PlainHooks {};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainHooks>> tickers;
  std::vector<std::unique_ptr<PlainHooks>> waiters;
  for (int i = 0; i < kComponents; ++i) {
    tickers.push_back(std::make_unique<PlainTicker>());
    if (i < kRoutines) waiters.push_back(std::make_unique<PlainWaiter>());
  }
  benchmark::DoNotOptimize(tickers.data());
  benchmark::DoNotOptimize(waiters.data());
  benchmark::ClobberMemory();
  for (auto _ : state) {
    for (auto& hook : tickers) hook->PhysicsStep();
    for (auto& hook : tickers) hook->Update();
    for (auto& hook : tickers) hook->LateUpdate();
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_EngineFrame(benchmark::State& state) {
  Engine engine;
  engine.FixedStep(static_cast<float>(kStep));
  for (int i = 0; i < kComponents; ++i) {
    GameObject& object = engine.CreateObject("ticker");
    object.AddComponent<Ticker>();
    if (i < kRoutines) object.AddComponent<Waiter>();
  }
  engine.Tick(kStep);
  for (auto _ : state) {
    engine.Tick(kStep);  // exactly one physics step per frame
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(BM_EngineFrame);

class Part : public Component {
 protected:
  void OnWake() override { ++sink; }
  void OnStart() override { ++sink; }
};

void BM_CreateAndDestroyBatch(benchmark::State& state) {
  Engine engine;
  engine.Tick(kStep);
  std::vector<GameObject*> created;
  created.reserve(200);
  for (auto _ : state) {
    {
      Engine::Batch batch(engine);
      for (int i = 0; i < 200; ++i) {
        GameObject& object = engine.CreateObject("part");
        object.AddComponent<Part>();
        object.AddComponent<Part>();
        object.AddComponent<Part>();
        created.push_back(&object);
      }
    }
    engine.Tick(kStep);  // starts run
    for (GameObject* object : created) engine.Destroy(*object);
    created.clear();
    engine.Tick(kStep);  // destruction runs
  }
}
BENCHMARK(BM_CreateAndDestroyBatch)->Unit(benchmark::kMicrosecond);

void BM_RaiseEvent50(benchmark::State& state) {
  Engine engine;
  GameObject& owner = engine.CreateObject("owner");
  Event<int> event;
  for (int i = 0; i < 50; ++i) event.Subscribe(owner, [](int value) { sink += value; });
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(BM_RaiseEvent50);

}  // namespace
