// Brivantix: checks its command line, sets up storage and the runtime, opens the window (or runs
// headless), starts the first scene (or the prefab viewer) and runs the frame loop, fed by the
// input script when there is one.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/GameScenes.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/PrefabViewer.h"
#include "app/Signals.h"
#include "foundation/Debugger.h"
#include "online/BVValues.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backends/AudioDevice.h"
#include "platform/backends/GlRenderer.h"
#include "platform/backends/Png.h"
#include "platform/backends/Window.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlatformComponents.h"
#include "platform/storage/Storage.h"
#include "platform/ui/InterfaceSystems.h"

namespace {

using brivantix::InputScriptPlayer;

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

// What a frame asks of the loop: another frame, a clean end (the quit, which saves), or a stop at
// once, without the quit's saves, so a half-loaded or failed run never writes over the career.
enum class Next { Frame, End, Stop };

struct Limits {
  std::optional<double> frames;
  std::optional<double> seconds;
  // Every frame is exactly 1/60 s, so frame N shows the same moment however long loading stalled.
  bool counted = false;
};

// Frames at 60 a second until the game is asked to quit, the limits are reached or a frame says
// otherwise. `runFrame(frame, frameSeconds, lastFrame)` runs frame `frame` (the first is 1).
template <class RunFrame>
Next RunLoop(const platform::Engine& engine, const Limits& limits, RunFrame runFrame) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  auto last = begin;
  auto nextFrame = begin;
  for (std::int64_t frame = 1; !engine.QuitRequested() && !brivantix::QuitSignalled(); ++frame) {
    const auto now = Clock::now();
    if (limits.seconds && std::chrono::duration<double>(now - begin).count() >= *limits.seconds) break;
    const bool lastFrame = limits.frames && static_cast<double>(frame) >= *limits.frames;
    const double frameSeconds =
        limits.counted ? kFrameSeconds : std::chrono::duration<double>(now - last).count();
    const Next next = runFrame(frame, frameSeconds, lastFrame);
    if (next == Next::Stop) return Next::Stop;
    last = now;
    if (lastFrame || next == Next::End) break;
    nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    std::this_thread::sleep_until(nextFrame);
  }
  return Next::End;
}

// One run of the game besides its engine: the input script and the prefab viewer that steer it,
// and what it must tell whoever started it when it ends.
struct Run {
  Run(platform::Engine& runEngine, const platform::Resources& assets,
      const platform::Storage::DataRootChoice& root, bool withoutWindow)
      : engine(runEngine), resources(assets), data(root), headless(withoutWindow) {}

  platform::Engine& engine;
  const platform::Resources& resources;
  const platform::Storage::DataRootChoice& data;
  std::optional<InputScriptPlayer> script;
  const brivantix::PrefabViewer* viewer = nullptr;
  bool headless = false;
  // Why the run stopped at once, and with which exit status.
  std::string failure;
  int failureStatus = EXIT_SUCCESS;
  // The first screenshot that could not be written; the run goes on and ends in an error.
  std::string screenshotError;

  InputScriptPlayer::Frame Before(std::int64_t frame) {
    return script ? script->Before(frame) : InputScriptPlayer::Frame{};
  }

  Next Fail(int status, std::string why) {
    failureStatus = status;
    failure = std::move(why);
    return Next::Stop;
  }

  // After frame `scripted` ran and was drawn.
  Next After(const InputScriptPlayer::Frame& scripted) {
    if (const auto& broken = resources.Broken()) {
      return Fail(EXIT_FAILURE, ResourcesMessage(data, broken->file + ": " + broken->why));
    }
    if (viewer && viewer->Missing())
      return Fail(EXIT_FAILURE, "Brivantix has no prefab '" + viewer->Prefab() + "'.");
    if (scripted.quit) return Next::End;
    // Headless, nobody is left to play on once the script is done.
    if (headless && script && script->Finished()) return Next::End;
    return Next::Frame;
  }

  void Screenshot(const std::string& file, const platform::Window& window) {
    std::string error;
    if (platform::WritePng(file, window.DrawableWidth(), window.DrawableHeight(), window.ReadPixels(), error))
      return;
    if (screenshotError.empty())
      screenshotError = "Brivantix cannot write the screenshot '" + file + "': " + error + ".";
  }

  int End(Next how) {
    if (how == Next::Stop) {
      Tell(failure);
      return failureStatus;
    }
    engine.Quit();
    if (screenshotError.empty()) return EXIT_SUCCESS;
    Tell(screenshotError);
    return EXIT_FAILURE;
  }
};

// Reads the input script, when there is one, and checks it against the rest of the line; the exit
// status when the game cannot start with it.
std::optional<int> ReadScript(const platform::CommandLine& options,
                              std::optional<brivantix::InputScript>& script) {
  const auto file = options.Value("--input-script");
  if (!file) return std::nullopt;
  std::string error;
  script = brivantix::LoadInputScript(*file, error);
  if (!script) {
    Tell(error);
    return brivantix::kExitScript;
  }
  if (const std::string problem = brivantix::OptionsProblem(options, *script); !problem.empty()) {
    Tell("brivantix: " + problem);
    Tell(brivantix::Usage(options));
    return brivantix::kExitUsage;
  }
  return std::nullopt;
}

int RunHeadless(Run& run, const platform::CommandLine& options) {
  const auto frames = options.Number("--frames");
  Limits limits{frames, options.Number("--seconds"), frames || run.script};
  // A script ends the run itself; without one the default keeps a stray headless run short.
  if (!run.script && !limits.seconds) limits.seconds = kDefaultHeadlessSeconds;
  if (run.script) {
    std::printf("Brivantix runs headless through the input script %s.\n",
                options.Value("--input-script")->c_str());
  } else {
    std::printf("Brivantix runs headless for %.1f s.\n", *limits.seconds);
  }
  std::fflush(stdout);
  const Next how = RunLoop(run.engine, limits, [&](std::int64_t frame, double frameSeconds, bool) {
    const InputScriptPlayer::Frame scripted = run.Before(frame);
    if (!scripted.failure.empty()) return run.Fail(brivantix::kExitScript, scripted.failure);
    run.engine.Tick(frameSeconds);
    return run.After(scripted);
  });
  return run.End(how);
}

int RunWindowed(Run& run, const platform::CommandLine& options, platform::InterfaceSystems& interface,
                platform::AudioSystem& audio) {
  std::string error;
  platform::WindowOptions windowOptions;
  windowOptions.followFocus = !run.script;
  auto window = platform::Window::Open(windowOptions, error);
  if (!window) {
    Tell("Brivantix cannot open its window: " + error + ". Run with --headless to play without one.");
    return kExitNoDisplay;
  }
  run.engine.AddSystem(std::make_unique<platform::GlRenderer>(*window, interface.ui));
  std::unique_ptr<platform::AudioDevice> device;
  const auto screenshot = options.Value("--screenshot");
  const auto frames = options.Number("--frames");
  const Limits limits{frames, options.Number("--seconds"), frames || run.script};
  const Next how = RunLoop(run.engine, limits, [&](std::int64_t frame, double frameSeconds, bool lastFrame) {
    window->PumpEvents(run.engine, interface.input, interface.ui);
    const InputScriptPlayer::Frame scripted = run.Before(frame);
    if (!scripted.failure.empty()) return run.Fail(brivantix::kExitScript, scripted.failure);
    run.engine.Tick(frameSeconds);
    for (const std::string& file : scripted.screenshots) run.Screenshot(file, *window);
    if (lastFrame && screenshot) run.Screenshot(*screenshot, *window);
    window->Present();
    // The sound device opens once the first frame is up: finding one can take a tenth of a second,
    // and the splash is silent. Without one the game plays on in silence.
    if (frame == 1) {
      device = platform::AudioDevice::Open(audio, error);
      if (!device) platform::LogWarning("Brivantix plays without sound: " + error);
    }
    return run.After(scripted);
  });
  return run.End(how);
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
  std::optional<brivantix::InputScript> script;
  if (const auto status = ReadScript(options, script)) return *status;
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
  // First, so that contact handlers still see a press the input latched for the physics step.
  platform::PhysicsWorld& physics = platform::PhysicsWorld::AddTo(engine, storage.Assets());
  platform::AnimationSystem::AddTo(engine, storage.Assets());
  platform::RenderSystem::AddTo(engine);
  platform::InterfaceSystems interface = platform::AddInterfaceSystems(engine);
  platform::AudioSystem& audio = platform::AudioSystem::AddTo(engine);
  // Prefabs name components and assets; both are known from here on.
  platform::ComponentRegistry components;
  platform::RegisterPlatformComponents(components, interface.ui, storage.Texts(), clips, storage.Assets(),
                                       physics);
  platform::ComponentRegistry::Install(&components);
  brivantix::RegisterGame(engine.Scenes(), components);
  std::optional<brivantix::PrefabViewer> viewer;
  if (const auto prefab = options.Value("--prefab")) viewer.emplace(engine.Scenes(), *prefab);
  engine.LoadScene(viewer ? brivantix::PrefabViewer::kScene : brivantix::kFirstScene);

  Run run(engine, storage.Assets(), data, options.Flag("--headless"));
  if (viewer) run.viewer = &*viewer;
  if (script) run.script.emplace(std::move(*script), engine, interface.input, interface.ui);
  return run.headless ? RunHeadless(run, options) : RunWindowed(run, options, interface, audio);
}
