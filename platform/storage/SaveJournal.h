#pragma once
// The journal of a DataFolder batch: every file of the batch with its whole content, written before
// any of them so that an interrupted commit can be finished. Its text is a version line, then per
// file "file <name bytes> <content bytes>\n" followed by the name, the content and "\n", then
// "end <file count>\n". Reading it trusts nothing: each length is checked against the text left,
// and an unknown version, a cut or anything after the end refuses the whole journal.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct JournalEntry {
  std::string file;
  std::string content;
};

// Kept for the journal; the game cannot use it.
inline constexpr std::string_view kJournalName = "Guardado.journal";

std::string JournalText(const std::vector<JournalEntry>& entries);

struct JournalRead {
  std::vector<JournalEntry> entries;
  // Empty when the journal read back whole; otherwise what is wrong with it, in words.
  std::string problem;
};
JournalRead ReadJournal(std::string_view text);

}  // namespace platform
