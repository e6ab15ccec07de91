#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

void DefaultSink(LogLevel level, std::string_view message) {
  if (level == LogLevel::Info) return;
  const char* prefix = level == LogLevel::Error ? "error" : "warning";
  std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  if (Sink()) {
    Sink()(level, message);
  } else {
    DefaultSink(level, message);
  }
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

}  // namespace platform
