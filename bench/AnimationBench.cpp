// The animation phase of a play's frame: 23 footballers with the shipped controller and the
// procedural figure, each at its own speed, so that some idle, some walk and some run, one of them
// in a one-shot; one frame runs their state machines, root motion, events and poses.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidFigure.h"
#include "platform/testing/TestWorld.h"

namespace {

using namespace platform;

constexpr int kFootballers = 23;

void BM_AnimateTwentyThreeFootballers(benchmark::State& state) {
  testing::TestWorld world;
  std::vector<Animator*> animators;
  for (int i = 0; i < kFootballers; ++i) {
    GameObject& player = world.GetEngine().CreateObject("Player");
    player.GetTransform().Position({static_cast<float>(i) * 4.0f, 0.0f, 0.0f});
    player.AddComponent<HumanoidFigure>();
    auto& animator = player.AddComponent<Animator>();
    animator.Controller("Footballer");
    animator.SetFloat("Speed", static_cast<float>(i % 5) * 6.0f);
    animators.push_back(&animator);
  }
  animators[7]->SetInteger("AnimState", 1);
  world.Frames(30);
  AnimationSystem& animation = world.Animation();
  for (auto _ : state) {
    animation.Animate();
  }
  benchmark::DoNotOptimize(animators.front()->GetCurrentAnimatorStateInfo(0).normalizedTime);
}
BENCHMARK(BM_AnimateTwentyThreeFootballers)->Unit(benchmark::kMicrosecond);

}  // namespace
