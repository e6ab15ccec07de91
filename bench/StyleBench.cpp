// The style kit's start-up cost: every svg sprite of the shipped atlases (icons and sliced frames)
// rasterised into fresh texture pages, as the renderer does before the first screen, at the
// density a 720p and a 1440p screen draw at.

#include <benchmark/benchmark.h>

#include "platform/backends/AtlasPages.h"
#include "platform/backends/FrameBuilder.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace platform;

void BM_StyleRasteriseVectorSprites(benchmark::State& state) {
  testing::TestWorld world;
  world.Ui().Atlases().LoadShipped();
  std::int64_t sprites = 0;
  for (const SpriteAtlas* atlas : world.Ui().Atlases().Loaded()) {
    for (const SpriteRecipe& recipe : atlas->Sprites()) sprites += recipe.shape == SpriteShape::Svg ? 1 : 0;
  }
  const int scale = static_cast<int>(state.range(0));
  for (auto _ : state) {
    AtlasPages pages;
    // A fresh builder reads the svg files afresh too, as a start does.
    FrameBuilder frame(pages, nullptr);
    frame.Build({}, 1280 * scale, 720 * scale);
    benchmark::DoNotOptimize(pages.PageCount());
  }
  state.SetItemsProcessed(state.iterations() * sprites);
}
BENCHMARK(BM_StyleRasteriseVectorSprites)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
