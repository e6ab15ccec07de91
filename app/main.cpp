// Brivantix: sets up storage and the runtime, starts the first scene and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "foundation/Debugger.h"
#include "foundation/GameScenes.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Storage.h"
#include "platform/ui/InterfaceSystems.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 3.0;

double HeadlessSeconds(const platform::CommandLine& commandLine) {
  auto text = commandLine.Value("--seconds");
  if (!text) return kDefaultHeadlessSeconds;
  auto seconds = platform::text::ParseDouble(*text);
  if (seconds && *seconds >= 0.0) return *seconds;
  std::fprintf(stderr, "--seconds takes a number of seconds; using %.0f\n", kDefaultHeadlessSeconds);
  return kDefaultHeadlessSeconds;
}

std::filesystem::path Executable(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(argv0 ? argv0 : "") : self;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::CommandLine commandLine(argc, argv);
  platform::SetLogEnabled(commandLine.Flag("--log", "BRIVANTIX_LOG"));
  Quarnel::Debugging::Debugger::Enabled(commandLine.Flag("--debug-log", "BRIVANTIX_DEBUG_LOG"));

  const auto dataRoot =
      platform::Storage::DataRootFrom(commandLine, Executable(argc > 0 ? argv[0] : nullptr));
  if (!dataRoot) {
    std::fprintf(stderr, "Brivantix cannot find its data folder; pass --resources PATH.\n");
    return EXIT_FAILURE;
  }
  platform::Storage storage(platform::Storage::DataFolderFrom(commandLine), *dataRoot);
  platform::Engine engine;
  storage.AttachTo(engine);
  platform::AddInterfaceSystems(engine);
  brivantix::RegisterGameScenes(engine.Scenes());
  engine.LoadScene(brivantix::kFirstScene);

  const double runSeconds = HeadlessSeconds(commandLine);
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
  std::printf("Brivantix: stopped after %llu frames; saves are in %s.\n",
              static_cast<unsigned long long>(engine.Time().frameCount), storage.Files().Root().c_str());
  return EXIT_SUCCESS;
}
