/*
 * Defines the game's command line in one table and derives the parsing, the usage line and the
 * option list from it. Reading the arguments does not reject anything by itself; the caller asks
 * for the problem text, where an empty string means the game can start. The rules that combine
 * options come in two steps, one for the line alone and one that also needs the parsed input
 * script.
 */
#include "app/Options.h"

namespace brivantix {

namespace {

using platform::OptionValue;

// The checks below look options up by their literal spelling, so renaming one here means changing
// those lookups and the hand-written part of the help as well. The fourth column is nullptr for
// options that have no BRIVANTIX_ name.
constexpr platform::OptionSpec kOptions[] = {
    {"--help", OptionValue::None, "", nullptr, "show this help and stop"},
    {"--data-folder", OptionValue::Text, "PATH", "BRIVANTIX_DATA_FOLDER",
     "where saves and preferences go (default $XDG_DATA_HOME/brivantix)"},
    {"--resources", OptionValue::Text, "PATH", "BRIVANTIX_RESOURCES",
     "the shipped data folder (found by itself when installed or built)"},
    {"--log", OptionValue::None, "", "BRIVANTIX_LOG", "switch on the platform log (standard error)"},
    {"--debug-log", OptionValue::None, "", "BRIVANTIX_DEBUG_LOG", "switch on the game's tagged diagnostics"},
    {"--headless", OptionValue::None, "", nullptr,
     "run without a window or sound (3 s unless --seconds or --input-script)"},
    {"--frames", OptionValue::Count, "N", nullptr, "stop after N frames"},
    {"--seconds", OptionValue::Number, "S", nullptr, "stop after S seconds"},
    {"--screenshot", OptionValue::Text, "FILE", nullptr,
     "with --frames N and a window: save the last frame as PNG"},
    {"--input-script", OptionValue::Text, "FILE", nullptr,
     "drive the game with the timed input in FILE (see below)"},
    {"--prefab", OptionValue::Text, "NAME", nullptr, "show the prefab NAME alone over a plain backdrop"},
};

}  // namespace

// A mistake in the arguments stays inside the returned object until OptionsProblem reads it
// through Error.
platform::CommandLine ReadOptions(int argc, const char* const* argv) {
  return platform::CommandLine(kOptions, argc, argv);
}

std::string OptionsProblem(const platform::CommandLine& options) {
  // The parser's own error goes first, as the rules below make sense only for a line that was read
  // in full.
  if (!options.Error().empty()) return options.Error();
  if (options.Value("--screenshot")) {
    // Checked before --headless, so a line that breaks both rules hears about --frames first.
    if (!options.Value("--frames")) return "--screenshot needs --frames N: it writes the last frame";
    if (options.Flag("--headless")) return "--screenshot needs the window, so not --headless";
  }
  return {};
}

// Needs a script that has already been parsed, so it can run only after the file named on the line
// has been loaded. The rules for the line alone still come first.
std::string OptionsProblem(const platform::CommandLine& options, const InputScript& script) {
  if (std::string problem = OptionsProblem(options); !problem.empty()) return problem;
  const ScriptEvent* screenshot = script.FirstScreenshot();
  // A script's screenshot clashes only with --headless. It needs no --frames, because its own line
  // says which frame to save. The message names the file and line, such as "demo.txt:12".
  if (screenshot && options.Flag("--headless")) {
    return "the input script takes a screenshot (" + script.file + ":" + std::to_string(screenshot->line) +
           "), which needs the window, so not --headless";
  }
  return {};
}

std::string Usage(const platform::CommandLine& options) { return "usage: brivantix " + options.Synopsis(); }

// The option list follows the table, but the rest is written by hand. The exit statuses must match
// kExitUsage and kExitScript, and the script lines must match the actions ReadAction accepts, so a
// change to either needs one here too.
std::string Help(const platform::CommandLine& options) {
  return Usage(options) + "\n\nOptions:\n" + options.OptionList() +
         "\nExit status: 0 when the game ends (also on SIGINT or SIGTERM, after saving); 1 when the save\n"
         "folder, the resources or the screenshot cannot be used, or the --prefab is unknown; 2 for a wrong\n"
         "command line, and when there is no display (--headless runs without one); 3 when the input\n"
         "script failed: a line it cannot read (nothing starts), a tap that finds no widget, or a shown\n"
         "label whose text overflows its box at a check-text line, or a label not showing what an "
         "expect-text\n"
         "line wants (the game stops without saving).\n"
         "\nInput script lines (blank lines and # comments allowed; frame N happens at N/60 s):\n"
         "  at 2 tap UI Root/Camera/Anchor/Panel   tap the widget at that object path\n"
         "  at 2.5 tap-if UI Root/Camera/Anchor/P  the same, only when that widget can be tapped then\n"
         "  at 3.5 swipe X1 Y1 X2 Y2 SECONDS       canvas units: 1280 x 720, origin at the centre, y up\n"
         "  at 4 key back                          the back key (also: key escape)\n"
         "  at 4.5 type José                       type the rest of the line into the focused text field\n"
         "  at 5 wait-for UI Root/Camera/Anchor/B  hold the rest of the script until that widget can be "
         "tapped\n"
         "  at 5 screenshot FILE                   that frame as PNG (needs the window)\n"
         "  at 6 check-text                        stop (exit 3) when a shown label's text overflows its "
         "box\n"
         "  at 7 expect-text GOL UI Root/.../Label stop (exit 3) unless that label shows that word\n"
         "  at 9 quit                              a clean quit, which saves\n"
         "Times never go back, and a tap or swipe lets go (in the frame after its last touch) before the\n"
         "next begins. A script that ends without quit leaves the window open to play on, and ends a\n"
         "--headless run; --frames and --seconds stop either sooner.\n";
}

}  // namespace brivantix
