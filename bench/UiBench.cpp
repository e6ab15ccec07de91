// The interface system on a busy screen: laying out 500 widgets and hit-testing one tap.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/ui/InterfaceSystems.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace {

using namespace platform;

void BM_UiLayoutAndHitTest500(benchmark::State& state) {
  Engine engine;
  InterfaceSystems systems = AddInterfaceSystems(engine);
  GameObject& anchor = UIRoot::Create("UI Root");
  // 50 panels of 10 buttons, three levels deep like the game's screens.
  for (int p = 0; p < 50; ++p) {
    GameObject& panel = anchor.CreateChild("panel");
    // The depths run from 0 to 4, so ten panels share each one.
    panel.AddComponent<UIPanel>().Depth(p % 5);
    // Ten columns 120 apart and five rows 140 apart, centred on the origin: panel 37 is in column
    // 7 and row 3, at (300, 140).
    panel.GetTransform().LocalPosition({static_cast<float>(p % 10) * 120.0f - 540.0f,
                                        static_cast<float>(p / 10) * 140.0f - 280.0f, 0.0f});
    for (int w = 0; w < 10; ++w) {
      GameObject& button = panel.CreateChild("button");
      // Buttons 10 high are placed 12 apart, which leaves a gap of 2, so those of one panel never
      // overlap.
      button.GetTransform().LocalPosition({0.0f, static_cast<float>(w) * 12.0f, 0.0f});
      auto& widget = button.AddComponent<UIWidget>();
      widget.Size(100.0f, 10.0f);
      widget.Depth(w);
      button.AddComponent<UIHitBox>();
    }
  }
  // One frame of no length runs before the loop, so the first frame's work is not timed.
  engine.Tick(0.0);
  for (auto _ : state) {
    systems.ui.Layout();
    benchmark::DoNotOptimize(systems.ui.HitTest({-10.0f, 33.0f}));
  }
}
BENCHMARK(BM_UiLayoutAndHitTest500)->Unit(benchmark::kMicrosecond);

}  // namespace
