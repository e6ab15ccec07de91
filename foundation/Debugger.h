#pragma once
// The game's switchable diagnostics: a tag naming the area that speaks (see DebugTags) and a
// message. Off in the shipped game, where every call returns at once; switching it on only writes
// lines and never changes what the game does.

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"

namespace Quarnel::Debugging {

class Debugger {
 public:
  static void Enabled(bool enabled) { enabled_ = enabled; }
  static bool Enabled() { return enabled_; }

  template <class Message>
  static void Log(std::string_view type, const Message& msg) {
    if (enabled_) Write(platform::LogLevel::Info, type, "", Text(msg));
  }
  template <class Message>
  static void LogWarning(std::string_view type, const Message& msg) {
    if (enabled_) Write(platform::LogLevel::Warning, type, "", Text(msg));
  }
  template <class Message>
  static void LogError(std::string_view type, const Message& msg) {
    if (enabled_) Write(platform::LogLevel::Error, type, "", Text(msg));
  }
  template <class Message>
  static void LogException(std::string_view type, const Message& msg) {
    if (enabled_) Write(platform::LogLevel::Error, type, "exception: ", Text(msg));
  }

 private:
  static void Write(platform::LogLevel level, std::string_view type, std::string_view prefix,
                    std::string_view message);

  template <class Message>
  static std::string Text(const Message& msg) {
    if constexpr (std::is_same_v<Message, std::nullptr_t>) {
      return "null";
    } else if constexpr (std::is_convertible_v<const Message&, std::string_view>) {
      if constexpr (std::is_pointer_v<Message>) {
        if (msg == nullptr) return "null";
      }
      return std::string(std::string_view(msg));
    } else {
      std::ostringstream out;
      out << msg;
      return out.str();
    }
  }

  static inline bool enabled_ = false;
};

}  // namespace Quarnel::Debugging
