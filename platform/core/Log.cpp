/*
 * Passes log lines to a replaceable sink, or to standard error while none is set; one process-wide
 * state holds the sink and the switch that gates Log but not WriteLogLine.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

namespace {

struct LogState {
  LogSink sink;
  bool enabled = false;
};

// Built on first use, so logging from another static's constructor does not depend on
// initialization order.
LogState& State() {
  static LogState state;
  return state;
}

void DefaultSink(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void WriteLogLine(LogLevel level, std::string_view message) {
  if (State().sink) {
    State().sink(level, message);
  } else {
    DefaultSink(level, message);
  }
}

void Log(LogLevel level, std::string_view message) {
  if (State().enabled) WriteLogLine(level, message);
}

void SetLogEnabled(bool enabled) { State().enabled = enabled; }

bool LogEnabled() { return State().enabled; }

void SetLogSink(LogSink sink) { State().sink = std::move(sink); }

}  // namespace platform
