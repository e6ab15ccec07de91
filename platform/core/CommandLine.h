#pragma once
// Options the game is started with ("--name value", "--name=value" or a bare "--flag"), each with
// an environment variable that stands in when the option is not given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CommandLine {
 public:
  CommandLine() = default;
  CommandLine(int argc, const char* const* argv);

  // The option's value, else the environment variable's (when `environment` is not empty).
  std::optional<std::string> Value(std::string_view option, const char* environment = nullptr) const;
  // A bare option, or an environment variable set to 1, true, yes or on.
  bool Flag(std::string_view option, const char* environment = nullptr) const;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace platform
