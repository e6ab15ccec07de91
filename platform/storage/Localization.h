#pragma once
// The game's texts by key, one column per language, loaded from a CSV table whose first row names
// the columns: "key" and language names in any order (matched without regard to case; other columns
// are ignored, missing languages read as empty).

#include <array>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Installed.h"

namespace platform {

class Localization : public Installed<Localization> {
 public:
  static constexpr std::array<std::string_view, 7> kLanguages = {"English",    "Spanish", "French", "German",
                                                                 "Portuguese", "Italian", "Turkish"};

  // Replaces the table. A later row with the same key replaces the earlier one (with a warning);
  // rows without a key are skipped. False, leaving the table empty, when the header has no "key"
  // column or no language column.
  bool LoadTable(std::string_view csvText);

  // One of kLanguages, exactly as written there; any other name is refused and the language stays.
  bool SetLanguage(std::string_view name);
  const std::string& Language() const { return language_; }
  Event<> LanguageChanged;

  // The text in the current language, English when that cell is empty. A key the table lacks reads
  // as the key itself, with a warning the first time it is asked for.
  std::string Get(std::string_view key) const;
  // The same text with every "$token" of `replacements` replaced by its value. Where tokens overlap
  // the longest wins ("$amountMax" before "$amount"); values are inserted as they are.
  std::string Get(std::string_view key,
                  std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) const;
  bool Has(std::string_view key) const { return table_.find(key) != table_.end(); }

  // The device language from LANGUAGE (its first entry), LC_ALL, LC_MESSAGES or LANG, whichever is
  // set first ("C" and "POSIX" count as unset), by its two-letter code; English when it is none of
  // kLanguages.
  static std::string SystemLanguage();

 private:
  using Row = std::array<std::string, kLanguages.size()>;

  std::map<std::string, Row, std::less<>> table_;
  std::string language_{kLanguages[0]};
  std::size_t languageIndex_ = 0;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace platform
