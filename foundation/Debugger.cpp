/*
 * Joins tag, prefix and message into one line, such as "[LOAD] text", with "?" for an empty tag,
 * for the platform log.
 */
#include "foundation/Debugger.h"

namespace Quarnel::Debugging {

void Debugger::Write(platform::LogLevel level, std::string_view type, std::string_view prefix,
                     std::string_view message) {
  std::string line;
  line.reserve(type.size() + prefix.size() + message.size() + 3);
  line.append("[").append(type.empty() ? "?" : type).append("] ").append(prefix).append(message);
  platform::WriteLogLine(level, line);
}

}  // namespace Quarnel::Debugging
