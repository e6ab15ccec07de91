/*
 * Reads a program's words once, in the constructor, against its option table, and keeps the
 * accepted values in given_ or the first problem in error_. Environment variables are looked at
 * only after the words were read without error, and then only for options still missing. Both
 * routes end in Take, which checks a value by its option's kind before storing it. The getters
 * search given_ by name, while the synopsis and option list come from the table alone.
 */
#include "platform/core/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "platform/core/Text.h"

namespace platform {

namespace {

// Any other word, such as "0" or "off", leaves a flag's variable without effect; it is not an
// error.
bool IsTrue(std::string_view value) {
  const std::string lower = text::ToLower(value);
  return lower == "1" || lower == "true" || lower == "yes" || lower == "on";
}

std::string Quoted(std::string_view text) { return "'" + text::Printable(text, 64) + "'"; }

// Why `value` does not suit an option of this kind; empty when it does.
std::string ValueProblem(OptionValue kind, std::string_view value) {
  switch (kind) {
    case OptionValue::None:
      return {};
    case OptionValue::Text:
      return value.empty() ? "cannot be empty" : "";
    case OptionValue::Count: {
      const auto count = text::ParseInt64(value);
      // A failed parse and a number below 1 share this message, so "0" is refused just as a word
      // is.
      return count && *count >= 1 ? "" : "takes a whole number of 1 or more, not " + Quoted(value);
    }
    case OptionValue::Number: {
      const auto number = text::ParseDouble(value);
      // A NaN compares false with 0.0, so it would be refused here too.
      return number && *number >= 0.0 ? "" : "takes a number of 0 or more, not " + Quoted(value);
    }
  }
  return {};
}

// Spelling aside: "--Data_Folder" and "--datafolder" both read as "datafolder".
std::string Normalized(std::string_view name) {
  std::string normal;
  for (char c : text::ToLower(name)) {
    if (c != '-' && c != '_') normal += c;
  }
  return normal;
}

// Counts the single-character insertions, removals and replacements that turn a into b, keeping
// one row of the usual table. After round i, row[j] is the distance from the first i characters of
// a to the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, so the answer is 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Saved before row[0] is overwritten: the first column still needs the previous round's value
    // as its diagonal.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // The value just replaced in this column is the upper-left neighbour of the next one.
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Usage(const OptionSpec& option) {
  std::string usage(option.name);
  if (!option.valueName.empty()) usage += " " + std::string(option.valueName);
  return usage;
}

}  // namespace

CommandLine::CommandLine(std::span<const OptionSpec> options, int argc, const char* const* argv)
    : options_(options) {
  Read(argc, argv);
  if (error_.empty()) ReadEnvironment();
}

// Starts at 1 because argv[0] is the program's name. Reading stops at the first problem, but
// options taken before it stay in given_, so a caller has to look at Error() before relying on the
// getters.
void CommandLine::Read(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    const std::string_view argument = argv[i];
    if (!argument.starts_with("--")) {
      error_ = "unexpected argument " + Quoted(argument);
      return;
    }
    // Only the first '=' splits, so "--title=a=b" gives the name "--title" and the value "a=b".
    // Without one, substr takes the whole word as the name.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionSpec* option = Find(name);
    if (!option) {
      error_ = UnknownOption(name);
      return;
    }
    std::string value;
    if (option->value == OptionValue::None) {
      // Even "--help=" with nothing after the sign is refused for a flag.
      if (equals != std::string_view::npos) {
        error_ = std::string(name) + " takes no value";
        return;
      }
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc && argv[i + 1] && !std::string_view(argv[i + 1]).starts_with("--")) {
      // Advancing i keeps the loop from reading the value as an argument of its own. A single dash
      // is accepted here, so "-5" reaches the kind's check; a value that itself begins with "--"
      // has to be written as "--name=--value".
      value = argv[++i];
    } else {
      // The next word being an option means this one's value was left out.
      error_ = std::string(name) + " needs a value: " + Usage(*option);
      return;
    }
    if (!Take(*option, std::move(value), false)) return;
  }
}

void CommandLine::ReadEnvironment() {
  for (const OptionSpec& option : options_) {
    // An option given on the command line wins, and its variable is not even checked, so a bad
    // value there does no harm.
    if (!option.environment || Lookup(option.name)) continue;
    const char* value = std::getenv(option.environment);
    if (!value || !*value) continue;
    // Has to be skipped before Take: an entry in given_ is all that Flag looks for, so storing "0"
    // would turn the flag on.
    if (option.value == OptionValue::None && !IsTrue(value)) continue;
    if (!Take(option, option.value == OptionValue::None ? "" : value, true)) return;
  }
}

bool CommandLine::Take(const OptionSpec& option, std::string value, bool fromEnvironment) {
  if (const std::string problem = ValueProblem(option.value, value); !problem.empty()) {
    // Names the variable or the option, whichever supplied the value, so the person knows which
    // one to change.
    error_ = (fromEnvironment ? std::string(option.environment) : std::string(option.name)) + " " + problem;
    return false;
  }
  // A repeated option: the last one counts.
  std::erase_if(given_, [&](const Given& given) { return given.option == &option; });
  // With the older entry erased above, there is one entry per table row and Lookup's first match
  // is the latest value: "--frames 2 --frames 5" leaves 5. The entry keeps the address of the row
  // itself, which is also what the erase compares.
  given_.push_back({&option, std::move(value), fromEnvironment});
  return true;
}

// Both names are normalized before they are compared, so "--Max_Frames" is at distance 0 from
// "--max-frames" and brings it up as the suggestion.
std::string CommandLine::UnknownOption(std::string_view name) const {
  std::string message = "unknown option " + Quoted(name);
  const std::string normal = Normalized(name);
  const OptionSpec* nearest = nullptr;
  std::size_t nearestDistance = 3;  // farther than two edits is not a typo
  for (const OptionSpec& option : options_) {
    const std::size_t distance = EditDistance(normal, Normalized(option.name));
    // Strictly less, so of two equally near options the one earlier in the table is suggested.
    if (distance < nearestDistance) {
      nearest = &option;
      nearestDistance = distance;
    }
  }
  if (nearest) message += " (did you mean " + std::string(nearest->name) + "?)";
  return message;
}

const OptionSpec* CommandLine::Find(std::string_view name) const {
  const auto found = std::find_if(options_.begin(), options_.end(),
                                  [&](const OptionSpec& option) { return option.name == name; });
  return found == options_.end() ? nullptr : &*found;
}

// The result points into given_, which changes only while the constructor runs, so it stays good
// for the getters.
const CommandLine::Given* CommandLine::Lookup(std::string_view option) const {
  const auto found = std::find_if(given_.begin(), given_.end(),
                                  [&](const Given& given) { return given.option->name == option; });
  return found == given_.end() ? nullptr : &*found;
}

std::optional<std::string> CommandLine::Value(std::string_view option) const {
  const Given* given = Lookup(option);
  if (!given || given->option->value == OptionValue::None) return std::nullopt;
  return given->value;
}

std::optional<double> CommandLine::Number(std::string_view option) const {
  // Parses the stored text again. A Count is read as a double here, so whole numbers above 2^53
  // may lose their last digits.
  const auto value = Value(option);
  return value ? text::ParseDouble(*value) : std::nullopt;
}

// Tests for presence alone, so it is also true for an option with a value once one was given.
bool CommandLine::Flag(std::string_view option) const { return Lookup(option) != nullptr; }

std::string CommandLine::Origin(std::string_view option) const {
  const Given* given = Lookup(option);
  if (!given) return {};
  return given->fromEnvironment ? "the " + std::string(given->option->environment) + " variable"
                                : "the " + std::string(given->option->name) + " option";
}

std::string CommandLine::Synopsis() const {
  std::string synopsis;
  for (const OptionSpec& option : options_) {
    if (!synopsis.empty()) synopsis += ' ';
    synopsis += "[" + Usage(option) + "]";
  }
  return synopsis;
}

std::string CommandLine::OptionList() const {
  std::size_t width = 0;
  // The widest usage sets the column, so every help text starts at the same place.
  for (const OptionSpec& option : options_) width = std::max(width, Usage(option).size());
  std::string list;
  for (const OptionSpec& option : options_) {
    std::string usage = Usage(option);
    usage.resize(width, ' ');
    list += "  " + usage + "  " + std::string(option.help) + "\n";
    if (option.environment) {
      const std::string_view value = option.value == OptionValue::None ? "1" : option.valueName;
      // The 4 stands for the two spaces before the usage and the two after it, which puts this
      // line under the help text: with a width of 10, both start after 14 characters.
      list += std::string(width + 4, ' ') + "or set " + option.environment + "=" + std::string(value) + "\n";
    }
  }
  return list;
}

}  // namespace platform
