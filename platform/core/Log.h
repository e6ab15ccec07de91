#pragma once
// The platform log: always-on diagnostic lines from the runtime and the few untagged game lines.
// The game's tagged, switchable facade sits on top of this sink.

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Replaces where lines go; an empty sink restores the default (warnings and errors to stderr).
void SetLogSink(LogSink sink);

}  // namespace platform
