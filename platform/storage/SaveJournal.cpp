/*
 * Turns a batch of files into one journal text and back. JournalText writes each record with its
 * byte lengths first, so names and contents need no escaping. ReadJournal walks the text once with
 * a Reader, whose steps consume input only when they succeed, and drops the entries already read
 * as soon as anything fails to fit.
 */
#include "platform/storage/SaveJournal.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace platform {

namespace {

constexpr int kVersion = 1;
constexpr std::string_view kVersionPrefix = "brivantix save journal ";

// A cursor over the journal that only ever moves forward within the text.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  bool Skip(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  // Takes digits only: a sign, a leading space or a value too large for size_t gives nullopt and
  // leaves the cursor where it was. "12 34" gives 12 and leaves " 34".
  std::optional<std::size_t> Number() {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc() || end == rest_.data()) return std::nullopt;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return value;
  }
  std::optional<std::string_view> Bytes(std::size_t count) {
    // Comparing with what is left, without adding to an offset, means a huge length cannot
    // overflow.
    if (count > rest_.size()) return std::nullopt;
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

 private:
  std::string_view rest_;
};

// One "file" record after its keyword; false when it does not fit the text.
bool ReadEntry(Reader& reader, std::vector<JournalEntry>& entries) {
  const auto nameBytes = reader.Number();
  if (!nameBytes || !reader.Skip(" ")) return false;
  const auto contentBytes = reader.Number();
  if (!contentBytes || !reader.Skip("\n")) return false;
  // Both lengths are known by now: "file 5 3\na.txtxyz\n" takes five bytes, "a.txt", then three,
  // "xyz".
  const auto name = reader.Bytes(*nameBytes);
  if (!name) return false;
  const auto content = reader.Bytes(*contentBytes);
  if (!content || !reader.Skip("\n")) return false;
  entries.push_back({std::string(*name), std::string(*content)});
  return true;
}

}  // namespace

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::size_t bytes = 64;
  // 48 covers a record's framing at its longest: "file ", two 20-digit sizes, a space and two
  // newlines.
  for (const JournalEntry& entry : entries) bytes += entry.file.size() + entry.content.size() + 48;
  std::string text;
  text.reserve(bytes);
  text += kVersionPrefix;
  text += std::to_string(kVersion) + "\n";
  for (const JournalEntry& entry : entries) {
    text += "file " + std::to_string(entry.file.size()) + " " + std::to_string(entry.content.size()) + "\n";
    text += entry.file;
    text += entry.content;
    text += '\n';
  }
  text += "end " + std::to_string(entries.size()) + "\n";
  return text;
}

JournalRead ReadJournal(std::string_view text) {
  JournalRead read;
  Reader reader(text);
  if (!reader.Skip(kVersionPrefix)) return {{}, "it does not start as a save journal"};
  const auto version = reader.Number();
  if (!version || !reader.Skip("\n")) return {{}, "its version line is damaged"};
  if (*version != kVersion) return {{}, "its version " + std::to_string(*version) + " is not known"};
  while (reader.Skip("file ")) {
    if (!ReadEntry(reader, read.entries)) {
      // The failing record was not added, so after two good ones this names record 3.
      return {{}, "file record " + std::to_string(read.entries.size() + 1) + " is cut or damaged"};
    }
  }
  const auto count = reader.Skip("end ") ? reader.Number() : std::nullopt;
  if (!count || !reader.Skip("\n") || !reader.AtEnd()) return {{}, "its end line is missing or damaged"};
  // Catches records lost or added whole, which the length checks alone would accept. An empty
  // batch is valid with "end 0".
  if (*count != read.entries.size()) return {{}, "its end line counts another number of files"};
  return read;
}

}  // namespace platform
