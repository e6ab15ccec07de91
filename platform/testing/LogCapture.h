/*
 * Installs a sink that appends to a public vector, which tests read directly or through a count by
 * level and a text search. Lines logged before the capture are not in it.
 */
#pragma once
// Switches the platform log on and collects its lines for the life of the capture.

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform::testing {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() : wasEnabled_(LogEnabled()) {
    SetLogEnabled(true);
    SetLogSink([this](LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  // The sink is cleared, not put back, so a capture that ends inside another leaves the outer one
  // collecting nothing more.
  ~LogCapture() {
    SetLogSink(nullptr);
    SetLogEnabled(wasEnabled_);
  }
  // The sink holds this object's address, so a copy would not receive lines.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::size_t Count(LogLevel level) const {
    std::size_t count = 0;
    for (const auto& line : lines) count += line.level == level ? 1 : 0;
    return count;
  }
  bool Contains(std::string_view text) const {
    for (const auto& line : lines) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<Line> lines;

 private:
  bool wasEnabled_;
};

}  // namespace platform::testing
