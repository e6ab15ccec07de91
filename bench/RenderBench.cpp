// The render side of a play's frame: the stadium with its cloth net, 23 animating footballers
// spread over the pitch, the ball pushing into the net with a burst of sparks, and the match HUD (a panel
// with a score, a minute and a line of commentary). Only the render calls are timed: the passes (every
// renderer's draw items, the figures' parts merged), the interface layout and the HUD's frame mesh; physics
// and animation run untimed between them. Targets: at most 50 draw items in all passes (each is
// one draw call) and under 2 ms a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidFigure.h"
#include "platform/backends/AtlasPages.h"
#include "platform/backends/FontLibrary.h"
#include "platform/backends/FrameBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {

using namespace platform;

constexpr int kFootballers = 23;
constexpr float kStep = 1.0f / 60.0f;

// The prefab brings three figures; the rest of both sides and the referee are added over the pitch.
void AddFootballers(GameObject& stadium) {
  const int present = static_cast<int>(stadium.GetComponentsInChildren<HumanoidFigure>().size());
  for (int i = present; i < kFootballers; ++i) {
    GameObject& player = stadium.CreateChild("Footballer " + std::to_string(i));
    const float x = static_cast<float>(i % 5) * 55.0f - 110.0f;
    const float z = static_cast<float>(i / 5) * 90.0f - 60.0f;
    player.GetTransform().Position({x, 0.0f, z});
    player.GetTransform().Rotation(Quaternion::Euler(0.0f, static_cast<float>(i) * 37.0f, 0.0f));
    player.AddComponent<HumanoidFigure>();
    auto& animator = player.AddComponent<Animator>();
    animator.Controller("Footballer");
    animator.SetFloat("Speed", static_cast<float>(i % 5) * 6.0f);
    player.AddComponent<FigureRenderer>();
  }
}

UILabel& Label(GameObject& parent, std::string text, Vector2 at, int fontSize) {
  GameObject& object = parent.CreateChild("Label");
  object.GetTransform().LocalPosition({at.x, at.y, 0.0f});
  auto& label = object.AddComponent<UILabel>();
  label.FontSize(fontSize);
  label.Text(std::move(text));
  return label;
}

void AddHud() {
  GameObject& anchor = UIRoot::Create("UI Root");
  GameObject& panel = anchor.CreateChild("Marcador");
  panel.GetTransform().LocalPosition({0.0f, 310.0f, 0.0f});
  panel.AddComponent<UIPanel>();
  auto& back = panel.AddComponent<UISprite>();
  back.AtlasName("Common");
  back.SpriteName("Blanco");
  back.Size(520.0f, 80.0f);
  back.Tint(Color(0.05f, 0.1f, 0.2f, 0.8f));
  Label(panel, "ESP", {-180.0f, 0.0f}, 32);
  Label(panel, "2 - 1", {0.0f, 0.0f}, 40);
  Label(panel, "BRA", {180.0f, 0.0f}, 32);
  Label(anchor, "78'", {560.0f, 310.0f}, 28);
  Label(anchor, "A long ball over the top finds the striker at the edge of the box", {0.0f, -300.0f}, 24);
}

void BM_RenderPlayFrame(benchmark::State& state) {
  testing::TestWorld world;
  world.GetEngine().FixedStep(kStep);
  std::unique_ptr<FontLibrary> fonts = FontLibrary::Load();
  std::unique_ptr<FontTextMeasurer> measurer;
  if (fonts) {
    measurer = std::make_unique<FontTextMeasurer>(*fonts);
    TextMeasurer::Install(measurer.get());
  }
  PrefabInstance stadium = Resources::Current().InstantiatePrefab("Plays/Stadium");
  if (!stadium.root || !stadium.problems.empty()) {
    state.SkipWithError("the stadium prefab does not build");
    return;
  }
  AddFootballers(*stadium.root);
  GameObject* ball = stadium.root->FindChild("oBall");
  Camera* camera = stadium.root->GetComponentInChildren<Camera>();
  if (!ball || !camera) {
    state.SkipWithError("no ball or camera in the stadium");
    return;
  }
  auto& sparks = ball->AddComponent<ParticleSystem>();
  sparks.rateOverTime = 300.0f;
  sparks.startLifetime = 1.0f;
  sparks.additive = true;
  auto& sphere = ball->AddComponent<SphereCollider>();
  sphere.IsTrigger(true);
  for (Cloth* net : stadium.root->GetComponentsInChildren<Cloth>())
    net->SphereColliders({Handle<SphereCollider>(&sphere)});
  AddHud();
  AtlasPages pages;
  FrameBuilder frame(pages, fonts.get());
  RenderSystem& render = world.Render();
  UISystem& ui = world.Ui();

  world.Frames(30, kStep);
  const std::uint32_t mask = camera->CullingMask();
  std::size_t items = 0;
  std::size_t uiBatches = 0;
  std::size_t vertices = 0;
  double timed = 0.0;
  double passesTime = 0.0;
  int tick = 0;
  for (auto _ : state) {
    // The ball swings into the back of the net and out, so the net moves every frame.
    const float depth = static_cast<float>(tick++ % 40) / 40.0f;
    ball->GetTransform().Position({2.0f, 3.0f, -86.0f - 9.0f * depth});
    // The frame's own render sees nothing through a blind camera, so the timed one does all the work
    // (the pass itself is kept, as it is from one frame to the next in the game).
    camera->CullingMask(0);
    world.Frame(kStep);
    camera->CullingMask(mask);

    const auto start = std::chrono::steady_clock::now();
    render.Render();
    const auto passesBuilt = std::chrono::steady_clock::now();
    ui.Layout();
    frame.Build(ui.DrawList(), render.ScreenWidth(), render.ScreenHeight());
    const auto end = std::chrono::steady_clock::now();
    const std::chrono::duration<double> took = end - start;
    state.SetIterationTime(took.count());
    timed += took.count();
    passesTime += std::chrono::duration<double>(passesBuilt - start).count();

    items = 0;
    vertices = 0;
    for (const CameraPass& pass : render.Passes()) {
      items += pass.items.size();
      for (const DrawItem& item : pass.items) vertices += item.mesh ? item.mesh->Vertices().size() : 0;
    }
    uiBatches = frame.Mesh().Batches().size();
  }
  state.counters["draw_items"] = static_cast<double>(items);
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["ui_batches"] = static_cast<double>(uiBatches);
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["frame_ms"] = 1e3 * timed / frames;
  state.counters["passes_ms"] = 1e3 * passesTime / frames;
  if (measurer) TextMeasurer::Install(nullptr);
}
BENCHMARK(BM_RenderPlayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
