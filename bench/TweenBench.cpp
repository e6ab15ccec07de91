// A busy screen's tweens: 200 running component tweens (half moving widgets, half fading them)
// advanced by one tween phase.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/TweenSystem.h"
#include "platform/ui/UIWidget.h"

namespace {

using namespace platform;

void BM_Tweens200(benchmark::State& state) {
  Engine engine;
  auto& tweens = static_cast<TweenSystem&>(engine.AddSystem(std::make_unique<TweenSystem>()));
  for (int i = 0; i < 200; ++i) {
    GameObject& object = engine.CreateObject("widget");
    object.AddComponent<UIWidget>();
    Tween* tween = nullptr;
    if (i % 2 == 0) {
      auto& move = object.AddComponent<TweenPosition>();
      move.To({100.0f, static_cast<float>(i), 0.0f});
      tween = &move;
    } else {
      auto& fade = object.AddComponent<TweenAlpha>();
      fade.From(0.0f);
      tween = &fade;
    }
    // Ping-pong so every tween keeps running however many frames the benchmark takes.
    tween->PlayStyle(Tween::Style::PingPong);
    tween->Easing(i % 3 == 0 ? Ease::OutBack : Ease::InOutQuad);
    tween->Duration(0.5f + static_cast<float>(i % 7) * 0.1f);
  }
  engine.Tick(1.0 / 60.0);
  if (tweens.ComponentTweenCount() != 200) state.SkipWithError("not every tween is running");
  for (auto _ : state) {
    tweens.Tweens();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Tweens200)->Unit(benchmark::kMicrosecond);

}  // namespace
