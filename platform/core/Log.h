#pragma once
// The platform log: diagnostic lines from the runtime and the few untagged game lines. It is
// silent until switched on; switching it on never changes what the game does.

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

void SetLogEnabled(bool enabled);
bool LogEnabled();
// Replaces where lines go; an empty sink restores the default (standard error).
void SetLogSink(LogSink sink);
// Writes a line to the sink whether or not the platform log is on (for the game's own switchable
// diagnostics, which decide for themselves).
void WriteLogLine(LogLevel level, std::string_view message);

}  // namespace platform
