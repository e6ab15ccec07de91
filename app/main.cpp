// Brivantix: sets up storage and the runtime, opens the window (or runs headless), starts the first
// scene and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "foundation/Debugger.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "foundation/GameScenes.h"
#include "platform/backends/AudioDevice.h"
#include "platform/backends/GlRenderer.h"
#include "platform/backends/Png.h"
#include "platform/backends/Window.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Storage.h"
#include "platform/ui/InterfaceSystems.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 3.0;

std::optional<double> NumberOption(const platform::CommandLine& commandLine, std::string_view option) {
  auto text = commandLine.Value(option);
  if (!text) return std::nullopt;
  auto number = platform::text::ParseDouble(*text);
  if (number && *number >= 0.0) return number;
  std::fprintf(stderr, "%.*s takes a number of 0 or more; ignoring \"%s\"\n", static_cast<int>(option.size()),
               option.data(), text->c_str());
  return std::nullopt;
}

std::filesystem::path Executable(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(argv0 ? argv0 : "") : self;
}

// Frames at 60 a second until the engine quits, `frames` have run (when set) or `seconds` have passed.
// `runFrame(realSeconds, lastFrame)` runs one frame.
template <class RunFrame>
void RunLoop(const platform::Engine& engine, std::optional<double> frames, std::optional<double> seconds,
             RunFrame runFrame) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  auto last = begin;
  auto nextFrame = begin;
  for (std::uint64_t frame = 1; !engine.QuitRequested(); ++frame) {
    const auto now = Clock::now();
    if (seconds && std::chrono::duration<double>(now - begin).count() >= *seconds) break;
    const bool lastFrame = frames && static_cast<double>(frame) >= *frames;
    runFrame(std::chrono::duration<double>(now - last).count(), lastFrame);
    last = now;
    if (lastFrame) break;
    nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    std::this_thread::sleep_until(nextFrame);
  }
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
  platform::AudioClips clips(platform::AudioClips::FindFolder(*dataRoot));
  platform::Engine engine;
  storage.AttachTo(engine);
  platform::InterfaceSystems interface = platform::AddInterfaceSystems(engine);
  platform::AudioSystem& audio = platform::AudioSystem::AddTo(engine);
  brivantix::RegisterGameScenes(engine.Scenes());
  engine.LoadScene(brivantix::kFirstScene);

  const auto frames = NumberOption(commandLine, "--frames");
  const auto screenshot = commandLine.Value("--screenshot");
  if (commandLine.Flag("--headless")) {
    const auto seconds = NumberOption(commandLine, "--seconds").value_or(kDefaultHeadlessSeconds);
    std::printf("Brivantix runs headless for %.1f s.\n", seconds);
    RunLoop(engine, frames, seconds, [&](double realSeconds, bool) { engine.Tick(realSeconds); });
    engine.Quit();
    return EXIT_SUCCESS;
  }

  std::string error;
  auto window = platform::Window::Open({}, error);
  if (!window) {
    std::fprintf(stderr, "Brivantix cannot open its window: %s. Run with --headless to play without one.\n",
                 error.c_str());
    return 2;
  }
  engine.AddSystem(std::make_unique<platform::GlRenderer>(*window, interface.ui));
  // Without a sound device the game plays on in silence.
  auto device = platform::AudioDevice::Open(audio, error);
  if (!device) platform::LogWarning("Brivantix plays without sound: " + error);
  bool screenshotFailed = false;
  RunLoop(engine, frames, NumberOption(commandLine, "--seconds"), [&](double realSeconds, bool lastFrame) {
    window->PumpEvents(engine, interface.input, interface.ui);
    engine.Tick(realSeconds);
    if (lastFrame && screenshot) {
      screenshotFailed = !platform::WritePng(*screenshot, window->DrawableWidth(), window->DrawableHeight(),
                                             window->ReadPixels());
    }
    window->Present();
  });
  engine.Quit();
  return screenshotFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
