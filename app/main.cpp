// Brivantix: checks its command line, sets up storage and the runtime, opens the window (or runs
// headless), starts the first scene and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/Signals.h"
#include "foundation/Debugger.h"
#include "online/BVValues.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backends/AudioDevice.h"
#include "platform/backends/GlRenderer.h"
#include "platform/backends/Png.h"
#include "platform/backends/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "platform/ui/InterfaceSystems.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 3.0;
constexpr int kExitNoDisplay = 2;

std::filesystem::path Executable(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(argv0 ? argv0 : "") : self;
}

// One line on standard error for whoever runs the game; the platform log may well be off.
void Tell(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

std::string ResourcesMessage(const platform::Storage::DataRootChoice& data, const std::string& problem) {
  if (data.folder.empty()) return "Brivantix cannot find its resources: " + problem + ".";
  return "Brivantix cannot load its resources from '" + data.folder.string() + "' (" + data.origin +
         "): " + problem + ".";
}

// Frames at 60 a second until the game is asked to quit, `frames` have run (when set) or `seconds`
// have passed; false when a shipped file failed its load, which the game cannot go on without.
// `runFrame(frameSeconds, lastFrame)` runs one frame. A counted run gives each frame exactly 1/60 s,
// so frame N shows the same moment however long loading stalled on this machine.
template <class RunFrame>
bool RunLoop(const platform::Engine& engine, const platform::Resources& resources,
             std::optional<double> frames, std::optional<double> seconds, RunFrame runFrame) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  auto last = begin;
  auto nextFrame = begin;
  for (std::uint64_t frame = 1; !engine.QuitRequested() && !brivantix::QuitSignalled(); ++frame) {
    const auto now = Clock::now();
    if (seconds && std::chrono::duration<double>(now - begin).count() >= *seconds) break;
    const bool lastFrame = frames && static_cast<double>(frame) >= *frames;
    runFrame(frames ? kFrameSeconds : std::chrono::duration<double>(now - last).count(), lastFrame);
    if (resources.Broken()) return false;
    last = now;
    if (lastFrame) break;
    nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    std::this_thread::sleep_until(nextFrame);
  }
  return true;
}

// A clean end quits the engine, which saves. A shipped file that failed its load stops the game
// without the quit's saves, so a half-loaded world never writes over the career.
int End(platform::Engine& engine, bool loaded, const platform::Storage::DataRootChoice& data,
        const platform::Resources& resources) {
  if (!loaded) {
    const auto& broken = *resources.Broken();
    Tell(ResourcesMessage(data, broken.file + ": " + broken.why));
    return EXIT_FAILURE;
  }
  engine.Quit();
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::CommandLine options = brivantix::ReadOptions(argc, argv);
  if (const std::string problem = brivantix::OptionsProblem(options); !problem.empty()) {
    Tell("brivantix: " + problem);
    Tell(brivantix::Usage(options));
    return brivantix::kExitUsage;
  }
  if (options.Flag("--help")) {
    std::fputs(brivantix::Help(options).c_str(), stdout);
    return EXIT_SUCCESS;
  }
  brivantix::QuitOnSignals();
  platform::SetLogEnabled(options.Flag("--log"));
  Quarnel::Debugging::Debugger::Enabled(options.Flag("--debug-log"));

  const auto data = platform::Storage::DataRootFrom(options, Executable(argc > 0 ? argv[0] : nullptr));
  if (!data.problem.empty()) {
    Tell(ResourcesMessage(data, data.problem));
    return EXIT_FAILURE;
  }
  platform::Storage storage(platform::Storage::DataFolderFrom(options), data.folder);
  if (const std::string& problem = storage.Files().Problem(); !problem.empty()) {
    Tell("Brivantix cannot use its save folder '" + storage.Files().Root().string() + "': " + problem + ".");
    return EXIT_FAILURE;
  }
  platform::AudioClips clips(platform::AudioClips::FindFolder(data.folder));
  BVValues tunables;
  platform::Engine engine;
  storage.AttachTo(engine);
  platform::InterfaceSystems interface = platform::AddInterfaceSystems(engine);
  platform::AudioSystem& audio = platform::AudioSystem::AddTo(engine);
  brivantix::RegisterGameScenes(engine.Scenes());
  engine.LoadScene(brivantix::kFirstScene);

  const auto frames = options.Number("--frames");
  if (options.Flag("--headless")) {
    const double seconds = options.Number("--seconds").value_or(kDefaultHeadlessSeconds);
    std::printf("Brivantix runs headless for %.1f s.\n", seconds);
    std::fflush(stdout);
    const bool loaded = RunLoop(engine, storage.Assets(), frames, seconds,
                                [&](double frameSeconds, bool) { engine.Tick(frameSeconds); });
    return End(engine, loaded, data, storage.Assets());
  }

  std::string error;
  auto window = platform::Window::Open({}, error);
  if (!window) {
    Tell("Brivantix cannot open its window: " + error + ". Run with --headless to play without one.");
    return kExitNoDisplay;
  }
  engine.AddSystem(std::make_unique<platform::GlRenderer>(*window, interface.ui));
  // Without a sound device the game plays on in silence.
  auto device = platform::AudioDevice::Open(audio, error);
  if (!device) platform::LogWarning("Brivantix plays without sound: " + error);
  const auto screenshot = options.Value("--screenshot");
  std::string screenshotError;
  const bool loaded =
      RunLoop(engine, storage.Assets(), frames, options.Number("--seconds"),
              [&](double frameSeconds, bool lastFrame) {
                window->PumpEvents(engine, interface.input, interface.ui);
                engine.Tick(frameSeconds);
                if (lastFrame && screenshot) {
                  platform::WritePng(*screenshot, window->DrawableWidth(), window->DrawableHeight(),
                                     window->ReadPixels(), screenshotError);
                }
                window->Present();
              });
  const int status = End(engine, loaded, data, storage.Assets());
  if (status == EXIT_SUCCESS && !screenshotError.empty()) {
    Tell("Brivantix cannot write the screenshot '" + *screenshot + "': " + screenshotError + ".");
    return EXIT_FAILURE;
  }
  return status;
}
