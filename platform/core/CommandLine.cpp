#include "platform/core/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

std::optional<std::string> Environment(const char* name) {
  if (!name || !*name) return std::nullopt;
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

bool IsTrue(std::string value) {
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value == "1" || value == "true" || value == "yes" || value == "on";
}

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i]) arguments_.emplace_back(argv[i]);
  }
}

std::optional<std::string> CommandLine::Value(std::string_view option, const char* environment) const {
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    std::string_view argument = arguments_[i];
    if (argument == option) {
      if (i + 1 < arguments_.size()) return arguments_[i + 1];
      break;
    }
    if (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
        argument[option.size()] == '=') {
      return std::string(argument.substr(option.size() + 1));
    }
  }
  return Environment(environment);
}

bool CommandLine::Flag(std::string_view option, const char* environment) const {
  if (std::find(arguments_.begin(), arguments_.end(), option) != arguments_.end()) return true;
  auto value = Environment(environment);
  return value && IsTrue(*value);
}

}  // namespace platform
