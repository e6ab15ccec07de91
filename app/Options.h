#pragma once
// The game's command line: its options, their help, and the rules for using them together.

#include <string>

#include "app/InputScript.h"
#include "platform/core/CommandLine.h"

namespace brivantix {

// Exit status for a command line the game cannot run with.
inline constexpr int kExitUsage = 2;
// Exit status for an input script that does not read, or whose tap finds nothing to tap.
inline constexpr int kExitScript = 3;

platform::CommandLine ReadOptions(int argc, const char* const* argv);
// The first thing wrong with the line, for a person; empty when the game can start.
std::string OptionsProblem(const platform::CommandLine& options);
// The same, and what the input script asks that the rest of the line rules out.
std::string OptionsProblem(const platform::CommandLine& options, const InputScript& script);
// "usage: brivantix [--help] ...", one line.
std::string Usage(const platform::CommandLine& options);
// The usage line, the options and what the exit statuses mean.
std::string Help(const platform::CommandLine& options);

}  // namespace brivantix
