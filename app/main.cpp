// Brivantix: starts the runtime on the first scene and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/GameScenes.h"
#include "platform/core/Engine.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 3.0;

double HeadlessSeconds(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--seconds") {
      char* end = nullptr;
      double seconds = std::strtod(argv[i + 1], &end);
      if (end != argv[i + 1] && seconds >= 0.0) return seconds;
      std::fprintf(stderr, "--seconds takes a number of seconds; using %.0f\n", kDefaultHeadlessSeconds);
    }
  }
  return kDefaultHeadlessSeconds;
}

}  // namespace

int main(int argc, char** argv) {
  const double runSeconds = HeadlessSeconds(argc, argv);
  platform::Engine engine;
  brivantix::RegisterGameScenes(engine.Scenes());
  engine.LoadScene(brivantix::kFirstScene);

  std::printf("Brivantix: no window yet, so the game runs headless for %.1f s on the scene \"%s\".\n",
              runSeconds, brivantix::kFirstScene);
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  auto last = begin;
  auto nextFrame = begin;
  while (!engine.QuitRequested()) {
    const auto now = Clock::now();
    if (std::chrono::duration<double>(now - begin).count() >= runSeconds) break;
    engine.Tick(std::chrono::duration<double>(now - last).count());
    last = now;
    nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    std::this_thread::sleep_until(nextFrame);
  }
  engine.Quit();
  std::printf("Brivantix: stopped after %llu frames.\n",
              static_cast<unsigned long long>(engine.Time().frameCount));
  return EXIT_SUCCESS;
}
