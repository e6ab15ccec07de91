/*
 * Keeps int, float and string settings in memory under string keys and stores them as one
 * tab-separated text file. The constructor loads that file whole or not at all: one bad line and
 * it is moved aside, leaving the values empty. Setters and deletes change only memory and mark it
 * dirty; Save writes everything out, and the autosave calls it on pause and on quit if something
 * changed. While a damaged file cannot be moved aside, Save refuses to write over it.
 */
#include "platform/storage/Preferences.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "brivantix-preferences 1";
// Must stay a prefix of kHeader: a first line that starts with this but differs from kHeader is
// reported as another version, not as a foreign file.
constexpr std::string_view kHeaderName = "brivantix-preferences ";
constexpr std::string_view kEnd = "end ";

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so "12x", "+5", an empty text and a value out of range are
  // all refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

template <class Number>
void AppendNumber(Number value, std::string& out) {
  char text[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // saving and loading does not shift values.
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  // A change of type is a change: int 1 and float 1 differ.
  if (a.index() != b.index()) return false;
  // Floats compare by bits, so that -0 and NaN are changes like any other.
  if (const float* left = std::get_if<float>(&a)) {
    const float right = std::get<float>(b);
    return std::memcmp(left, &right, sizeof right) == 0;
  }
  return a == b;
}

using Entries = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

// Fills `entries`, or names the first problem.
std::optional<std::string> Parse(std::string_view content, Entries& entries) {
  if (content.empty()) return "the file is empty";
  // Save ends every line with a newline, so a file without a final one was not written to its end.
  if (content.back() != '\n') return "the last line is cut off";
  content.remove_suffix(1);
  std::size_t lineNumber = 0;
  bool ended = false;
  while (true) {
    ++lineNumber;
    const std::size_t newline = content.find('\n');
    const std::string_view line = content.substr(0, newline);
    const std::string where = "line " + std::to_string(lineNumber);
    // Checked before anything else, so even an empty line after the end line is refused.
    if (ended) return where + " follows the end line";
    if (lineNumber == 1) {
      if (line.starts_with(kHeaderName) && line != kHeader) return "the file is of an unknown version";
      if (line != kHeader) return "the first line does not name the format";
    } else if (line.starts_with(kEnd)) {
      const auto count = ParseNumber<std::size_t>(line.substr(kEnd.size()));
      if (!count) return where + " has no entry count";
      // With the end line present but a different number of entries, lines were lost or added:
      // "end 3" after two entries fails here.
      if (*count != entries.size()) {
        return "the end line counts " + std::to_string(*count) + " entries but there are " +
               std::to_string(entries.size());
      }
      ended = true;
    } else {
      const std::size_t firstTab = line.find('\t');
      const std::size_t secondTab =
          firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
      // Exactly two tabs are allowed, which relies on text::AppendEscaped leaving no raw tab in
      // keys or strings. In "i<tab>volume<tab>7" the tabs are at 1 and 8, so the key is the 6
      // characters from 2.
      if (secondTab == std::string_view::npos || line.find('\t', secondTab + 1) != std::string_view::npos) {
        return where + " is not a type, a key and a value";
      }
      const std::string_view type = line.substr(0, firstTab);
      const auto key = text::Unescape(line.substr(firstTab + 1, secondTab - firstTab - 1));
      const std::string_view text = line.substr(secondTab + 1);
      if (!key) return where + " has a badly escaped key";
      std::optional<std::variant<int, float, std::string>> value;
      if (type == "i") {
        if (auto number = ParseNumber<int>(text)) value = *number;
      } else if (type == "f") {
        if (auto number = ParseNumber<float>(text)) value = *number;
      } else if (type == "s") {
        if (auto string = text::Unescape(text)) value = std::move(*string);
      } else {
        return where + " has an unknown type";
      }
      if (!value) return where + " has a value that does not read as its type";
      if (!entries.emplace(std::move(*key), std::move(*value)).second) return where + " repeats a key";
    }
    if (newline == std::string_view::npos) break;
    content.remove_prefix(newline + 1);
  }
  // Catches a file cut off exactly between two lines, which the newline check lets through.
  if (!ended) return "the end line is missing";
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(DataFolder& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {
  Load();
}

void Preferences::Load() {
  // No file is the normal first start, not damage.
  if (!folder_.Exists(fileName_)) return;
  const auto content = folder_.Read(fileName_);
  if (!content) {
    SetAsideDamaged("it could not be read");
    return;
  }
  // Parsed into a separate map, so entries read before a fault do not reach values_.
  Entries entries;
  if (const auto problem = Parse(*content, entries)) {
    SetAsideDamaged(*problem);
    return;
  }
  values_ = std::move(entries);
}

// Returns true once the file is out of the way and Save may write; false keeps it in place and
// blocks saving.
bool Preferences::SetAsideDamaged(std::string_view problem) {
  const std::string what = "preferences: " + fileName_ + " is damaged (" + std::string(problem) + "); ";
  if (const auto aside = folder_.SetAside(fileName_)) {
    damagedInPlace_ = false;
    LogWarning(what + "it was moved to " + (folder_.Root() / *aside).string() +
               " and the game starts with empty preferences");
    return true;
  }
  damagedInPlace_ = true;
  LogWarning(what + "it could not be moved aside, so it stays and will not be saved over");
  return false;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // There is no conversion between types: after SetFloat("x", 1), GetInt("x", 5) gives 5.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  }
  return std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (SameValue(it->second, value)) {
    // Setting the value already held leaves dirty_ alone, so it causes no autosave.
    return;
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Preferences::Save() {
  // Tries the move again on each save. If it still fails, dirty_ stays as it was and the changes
  // remain in memory.
  if (damagedInPlace_ && !SetAsideDamaged("found when it was loaded")) return false;
  std::string content(kHeader);
  content += '\n';
  for (const auto& [key, value] : values_) {
    // Picks the type letter by the variant's index, so the letters must keep the order int, float,
    // string and match those Parse accepts.
    content += "ifs"[value.index()];
    content += '\t';
    text::AppendEscaped(key, content);
    content += '\t';
    if (const int* number = std::get_if<int>(&value)) {
      AppendNumber(*number, content);
    } else if (const float* real = std::get_if<float>(&value)) {
      AppendNumber(*real, content);
    } else {
      text::AppendEscaped(std::get<std::string>(value), content);
    }
    content += '\n';
  }
  content += kEnd;
  AppendNumber(values_.size(), content);
  content += '\n';
  // A failed write leaves dirty_ set, so the next pause or quit tries again.
  if (!folder_.Write(fileName_, content)) return false;
  dirty_ = false;
  return true;
}

void PreferencesAutosave::Pause(bool paused) {
  // Saves on entering the pause, not on resuming.
  if (paused) SaveIfChanged();
}

void PreferencesAutosave::Quit() { SaveIfChanged(); }

void PreferencesAutosave::SaveIfChanged() {
  if (preferences_.IsDirty()) preferences_.Save();
}

}  // namespace platform
