// A play's 22 footballers, headless. First their own physics step alone: each one's state looks at
// the world and moves him, which turns into his animator's locomotion parameters; they run
// towards points across the pitch, so every step does the full turn-and-speed work (target: under
// 0.1 ms of CPU for the 22). Then a whole live play's physics step, ball, coordinator and physics
// engine included, timed with the frame it belongs to, so the 22 animations count too (target:
// under 0.3 ms).

#include <benchmark/benchmark.h>

#include <vector>

#include "app/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/BallShooter.h"
#include "plays3d/IAStatus.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"

namespace {

using namespace platform;

constexpr int kFootballers = 22;

// The test play scene, drawn by nothing, with the 22 footballers across the pitch, alternately of
// each side and `configured`, at `nearZ` and `farZ`; empty when the scene does not build.
std::vector<NPCBaseController*> BuildPlay(benchmark::State& state, const char* configured, float nearZ,
                                          float farZ) {
  PrefabInstance scene = Resources::Current().InstantiatePrefab("Plays/TestPlay");
  if (!scene.root || !scene.problems.empty()) {
    state.SkipWithError("the test play scene does not build");
    return {};
  }
  for (Camera* camera : scene.root->GetComponentsInChildren<Camera>()) camera->Enabled(false);
  std::vector<NPCBaseController*> footballers;
  for (int i = 0; i < kFootballers; ++i) {
    PrefabInstance built = Resources::Current().InstantiatePrefab("Plays/Footballer", scene.root);
    if (!built.root) {
      state.SkipWithError("the footballer does not build");
      return {};
    }
    const float x = -100.0f + 9.5f * static_cast<float>(i);
    built.root->GetTransform().Position({x, 0.0f, i % 2 == 0 ? nearZ : farZ});
    auto* npc = built.root->GetComponent<NPCBaseController>();
    npc->info.team = i % 2 == 0 ? NpcTeam::Atacante : NpcTeam::Defensor;
    npc->ConfigurationText(configured);
    footballers.push_back(npc);
  }
  return footballers;
}

void BM_FootballersPhysicsStep(benchmark::State& state) {
  testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  // A state that only runs at its speed towards the destination.
  std::vector<NPCBaseController*> footballers = BuildPlay(state, "ActionFollowPlay Speed=6", -20.0f, 40.0f);
  if (footballers.empty()) return;
  world.Frames(3);
  for (std::size_t i = 0; i < footballers.size(); ++i) {
    footballers[i]->GetComponent<MoveIAController>()->destIAPosition = {-90.0f + 8.0f * static_cast<float>(i),
                                                                        0.0f, i % 2 == 0 ? 200.0f : -60.0f};
  }
  for (auto _ : state) {
    for (NPCBaseController* npc : footballers) {
      MoveIAController* mover = npc->GetComponent<MoveIAController>();
      if (IAStatus* current = npc->CurrentState())
        current->checkWorld(*npc, npc->targetTransform.Get(), mover);
      if (IAStatus* current = npc->CurrentState()) current->updateIA(*npc, npc->targetTransform.Get(), mover);
    }
  }
  state.counters["in_a_moving_state"] = [&] {
    int moving = 0;
    for (NPCBaseController* npc : footballers)
      moving += npc->CurrentStateID() == ActionType::ActionFollowPlay;
    return static_cast<double>(moving);
  }();
}
BENCHMARK(BM_FootballersPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PlayPhysicsStep(benchmark::State& state) {
  testing::TestWorld world;
  brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
  const char* configuration =
      "ActionAwaiting IWantTheBall>ActionInterceptBall; ActionControlBall; ActionFollowPlay; "
      "ActionCoverPosition; ActionMoveToLookingAtBall; ActionCelebration; ActionCollisionReaction";
  const std::vector<NPCBaseController*> footballers = BuildPlay(state, configuration, -60.0f, -70.0f);
  if (footballers.empty()) return;
  for (NPCBaseController* npc : footballers) npc->defaultIA = ActionType::ActionAwaiting;
  world.Frames(3);
  BallShooter* ball = world.GetEngine().FindWithTag(BallShooter::kTag)->GetComponent<BallShooter>();
  const float step = world.GetEngine().Time().fixedStep;
  int steps = 0;
  for (auto _ : state) {
    // A long ball across the pitch every few seconds keeps both sides chasing and covering.
    if (steps++ % 240 == 0) {
      state.PauseTiming();
      ball->ResetAllBall();
      ball->LaunchBall(ball->GetTransform().Position(), {-40.0f, 0.0f, -75.0f}, nullptr);
      state.ResumeTiming();
    }
    world.GetEngine().Tick(step);
  }
}
BENCHMARK(BM_PlayPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
