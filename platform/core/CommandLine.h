#pragma once
// A program's command line, read against its table of options: "--name value", "--name=value" or a
// bare "--flag", each with an environment variable that may stand in when the option is not given.
// Anything the table does not allow (an unknown name, a missing or bad value, a stray word) makes
// the line an error, so a typo never quietly falls back to a default.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class OptionValue {
  None,    // a flag
  Text,    // any text but an empty one
  Count,   // a whole number of 1 or more
  Number,  // a number of 0 or more
};

struct OptionSpec {
  std::string_view name;  // "--frames"
  OptionValue value = OptionValue::None;
  std::string_view valueName;         // "N", as the usage shows it
  const char* environment = nullptr;  // stands in when the option is not given
  std::string_view help;
};

class CommandLine {
 public:
  // `options` must outlive the command line. An environment variable that is set but empty counts
  // as not set; a flag's variable is on when it is 1, true, yes or on.
  CommandLine(std::span<const OptionSpec> options, int argc, const char* const* argv);

  // Empty when the line is good; otherwise the first thing wrong with it, for a person.
  const std::string& Error() const { return error_; }

  // The option's value, else its variable's; nullopt for neither and for a flag.
  std::optional<std::string> Value(std::string_view option) const;
  // The value of a Count or Number option.
  std::optional<double> Number(std::string_view option) const;
  bool Flag(std::string_view option) const;
  // Where the value came from, for messages ("the --resources option", "the BRIVANTIX_RESOURCES
  // variable"); empty when neither gave one.
  std::string Origin(std::string_view option) const;

  // "[--help] [--frames N] ...": every option, in the table's order.
  std::string Synopsis() const;
  // One line per option: the option, its help and its variable.
  std::string OptionList() const;

 private:
  struct Given {
    const OptionSpec* option;
    std::string value;
    bool fromEnvironment;
  };

  const OptionSpec* Find(std::string_view name) const;
  const Given* Lookup(std::string_view option) const;
  void Read(int argc, const char* const* argv);
  void ReadEnvironment();
  // Keeps the value, or sets the error when it does not suit the option.
  bool Take(const OptionSpec& option, std::string value, bool fromEnvironment);
  std::string UnknownOption(std::string_view name) const;

  std::span<const OptionSpec> options_;
  std::vector<Given> given_;
  std::string error_;
};

}  // namespace platform
