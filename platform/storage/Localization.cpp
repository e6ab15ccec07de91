/*
 * Loads a CSV table of translations and answers look-ups in the chosen language. LoadTable maps
 * the header's columns to language indices, then stores each keyed row as an array in the order of
 * kLanguages. SetLanguage picks the index that Get reads from those rows, with English as the
 * fallback for an empty cell. Keys already reported as missing are remembered until the next load,
 * so that a text asked for over and over does not flood the log.
 */
#include "platform/storage/Localization.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/core/Csv.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {

namespace {

constexpr std::size_t kEnglish = 0;
// Two-letter codes in the order of Localization::kLanguages.
constexpr std::array<std::string_view, Localization::kLanguages.size()> kCodes = {"en", "es", "fr", "de",
                                                                                  "pt", "it", "tr"};

std::optional<std::size_t> LanguageIndex(std::string_view name) {
  for (std::size_t i = 0; i < Localization::kLanguages.size(); ++i) {
    if (Localization::kLanguages[i] == name) return i;
  }
  return std::nullopt;
}

// "es_ES.UTF-8" -> "es"; nothing for an unset, "C" or "POSIX" locale.
std::optional<std::string> LocaleCode(const char* value) {
  if (!value) return std::nullopt;
  std::string_view locale(value);
  // Encoding and modifier go first, so that "C.UTF-8" is recognised as "C" and counts as unset.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  return text::ToLower(locale.substr(0, locale.find_first_of("_-")));
}

}  // namespace

bool Localization::LoadTable(std::string_view csvText) {
  // Cleared before anything can fail, so a bad table never leaves old texts behind. The missing
  // keys are forgotten too and warn afresh against the new table.
  table_.clear();
  reportedMissing_.clear();
  const auto rows = csv::Parse(csvText);

  // The largest index there is, so the `<` tests against a row's length below also reject an
  // absent column.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t keyColumn = kNone;
  std::array<std::size_t, kLanguages.size()> columns;
  columns.fill(kNone);
  bool anyLanguage = false;
  if (!rows.empty()) {
    // With the header "key,Spanish,Note,english", Spanish reads column 1, English column 3, and
    // column 2 is ignored. Of repeated columns the first counts.
    const auto& header = rows.front();
    for (std::size_t column = 0; column < header.size(); ++column) {
      const std::string_view name = text::Trim(header[column]);
      if (text::EqualsIgnoreCase(name, "key")) {
        if (keyColumn == kNone) keyColumn = column;
        continue;
      }
      for (std::size_t language = 0; language < kLanguages.size(); ++language) {
        if (columns[language] == kNone && text::EqualsIgnoreCase(name, kLanguages[language])) {
          columns[language] = column;
          anyLanguage = true;
        }
      }
    }
  }
  if (keyColumn == kNone || !anyLanguage) {
    LogError("Localization: the table has no header with a key column and a language column");
    return false;
  }

  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& cells = rows[r];
    const std::string_view key = keyColumn < cells.size() ? text::Trim(cells[keyColumn]) : std::string_view{};
    if (key.empty()) continue;
    Row row;
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
      // Short rows leave the remaining languages empty. Unlike keys, texts are not trimmed.
      if (columns[language] < cells.size()) row[language] = cells[columns[language]];
    }
    auto [entry, added] = table_.try_emplace(std::string(key));
    if (!added) LogWarning("Localization: the key '" + entry->first + "' appears again; the later row wins");
    // The whole row is replaced, empty cells included: a later row without Spanish drops the
    // earlier Spanish text.
    entry->second = std::move(row);
  }
  return true;
}

bool Localization::SetLanguage(std::string_view name) {
  const auto index = LanguageIndex(name);
  if (!index) {
    LogWarning("Localization: unknown language '" + std::string(name) + "'; keeping " + language_);
    return false;
  }
  // Choosing the current language again succeeds without raising the event.
  if (*index == languageIndex_) return true;
  languageIndex_ = *index;
  language_ = std::string(kLanguages[*index]);
  // Raised last, so that listeners calling Get already receive the new language.
  LanguageChanged.Raise();
  return true;
}

std::string Localization::Get(std::string_view key) const {
  const auto found = table_.find(key);
  if (found == table_.end()) {
    if (reportedMissing_.insert(std::string(key)).second) {
      LogWarning("Localization: no text for the key '" + std::string(key) + "'");
    }
    return std::string(key);
  }
  const Row& row = found->second;
  return row[languageIndex_].empty() ? row[kEnglish] : row[languageIndex_];
}

std::string Localization::Get(
    std::string_view key,
    std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) const {
  // A missing key comes back as its own name and goes through the replacement as well.
  return text::ReplaceTokens(Get(key), {replacements.begin(), replacements.size()});
}

std::string Localization::SystemLanguage() {
  std::optional<std::string> code;
  if (const char* list = std::getenv("LANGUAGE")) {
    const std::string_view entries(list);
    // "es:en" gives "es". The copy supplies the terminating null that LocaleCode needs.
    code = LocaleCode(std::string(entries.substr(0, entries.find(':'))).c_str());
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first locale that is set decides even when it is not supported: "ja" in LC_ALL ends in
    // English whatever LANG says.
    if (code) break;
    code = LocaleCode(std::getenv(variable));
  }
  if (code) {
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
      if (kCodes[i] == *code) return std::string(kLanguages[i]);
    }
  }
  return std::string(kLanguages[kEnglish]);
}

}  // namespace platform
