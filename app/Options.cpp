#include "app/Options.h"

namespace brivantix {

namespace {

using platform::OptionValue;

constexpr platform::OptionSpec kOptions[] = {
    {"--help", OptionValue::None, "", nullptr, "show this help and stop"},
    {"--data-folder", OptionValue::Text, "PATH", "BRIVANTIX_DATA_FOLDER",
     "where saves and preferences go (default $XDG_DATA_HOME/brivantix)"},
    {"--resources", OptionValue::Text, "PATH", "BRIVANTIX_RESOURCES",
     "the shipped data folder (found by itself when installed or built)"},
    {"--log", OptionValue::None, "", "BRIVANTIX_LOG", "switch on the platform log (standard error)"},
    {"--debug-log", OptionValue::None, "", "BRIVANTIX_DEBUG_LOG", "switch on the game's tagged diagnostics"},
    {"--headless", OptionValue::None, "", nullptr, "run without a window or sound (3 s unless --seconds)"},
    {"--frames", OptionValue::Count, "N", nullptr, "stop after N frames"},
    {"--seconds", OptionValue::Number, "S", nullptr, "stop after S seconds"},
    {"--screenshot", OptionValue::Text, "FILE", nullptr,
     "with --frames N and a window: save the last frame as PNG"},
};

}  // namespace

platform::CommandLine ReadOptions(int argc, const char* const* argv) {
  return platform::CommandLine(kOptions, argc, argv);
}

std::string OptionsProblem(const platform::CommandLine& options) {
  if (!options.Error().empty()) return options.Error();
  if (options.Value("--screenshot")) {
    if (!options.Value("--frames")) return "--screenshot needs --frames N: it writes the last frame";
    if (options.Flag("--headless")) return "--screenshot needs the window, so not --headless";
  }
  return {};
}

std::string Usage(const platform::CommandLine& options) { return "usage: brivantix " + options.Synopsis(); }

std::string Help(const platform::CommandLine& options) {
  return Usage(options) + "\n\nOptions:\n" + options.OptionList() +
         "\nExit status: 0 when the game ends (also on SIGINT or SIGTERM, after saving); 1 when the save\n"
         "folder, the resources or the screenshot cannot be used; 2 for a wrong command line, and when\n"
         "there is no display (--headless runs without one).\n";
}

}  // namespace brivantix
