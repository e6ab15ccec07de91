/*
 * Loads small CSV tables into a Localization and checks what its lookups return. LoadTable finds
 * the key and language columns by their header, SetLanguage chooses the column, and Get falls back
 * from that column to English, while an unknown key comes back as itself. A LogCapture placed
 * after the setup counts just the messages of the steps under test. The system language is read
 * from process-wide environment variables, so that test clears them first and restores them
 * afterwards. The last test reads the real table, first as raw rows and then through Localization.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Csv.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"

namespace platform::testing {
namespace {

TEST(Localization, ReadsColumnsInAnyOrderAndFallsBackToEnglish) {
  Localization texts;
  // The header has a padded Spanish cell, an upper case KEY and two columns that are no accepted
  // language, and the table still loads. Rows may stop early: the Short row ends before the
  // English column. The quoted Spanish cell holds a comma and a line break, which belong to the
  // text and do not end the cell or the row.
  ASSERT_TRUE(
      texts.LoadTable("Notes, Spanish ,KEY,English,Klingon\n"
                      "ignored,Hola,Hello,Hello,nuqneH\n"
                      "x,,Bye,Goodbye\n"
                      "x,\"Sí, claro\nya\", Sure ,Sure\n"
                      "x,Nadie,,Nobody\n"
                      ",,\n"
                      "x,Corto,Short\n"));

  EXPECT_EQ(texts.Get("Hello"), "Hello");
  EXPECT_TRUE(texts.Has("Sure")) << "keys are trimmed";
  EXPECT_FALSE(texts.Has("")) << "rows without a key are skipped";
  ASSERT_TRUE(texts.SetLanguage("Spanish"));
  EXPECT_EQ(texts.Get("Hello"), "Hola");
  EXPECT_EQ(texts.Get("Bye"), "Goodbye") << "an empty cell falls back to English";
  EXPECT_EQ(texts.Get("Sure"), "Sí, claro\nya");
  EXPECT_EQ(texts.Get("Short"), "Corto");
  // French is an accepted language even though this table has no column for it, so the call
  // succeeds and lookups fall back. Short has no English text either and gives an empty string,
  // not its key, because the key itself is known.
  ASSERT_TRUE(texts.SetLanguage("French"));
  EXPECT_EQ(texts.Get("Hello"), "Hello") << "a missing language column reads as empty";
  EXPECT_EQ(texts.Get("Short"), "") << "nothing in any language";
}

TEST(Localization, ALaterDuplicateKeyReplacesTheEarlierRowWithOneWarning) {
  Localization texts;
  LogCapture capture;
  // The second Goal row differs only in its text, so the result tells which of the two rows won.
  ASSERT_TRUE(texts.LoadTable("key,English\nGoal,Goal!\nSave,Save\nGoal,GOAL!\n"));
  EXPECT_EQ(texts.Get("Goal"), "GOAL!");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("Goal"));
}

TEST(Localization, ATableWithoutAUsableHeaderLeavesItEmpty) {
  // Among the refused headers are one without a key column, one with a key and no language, and
  // one whose only other column is not an accepted language.
  for (std::string_view text : {"", "\n\n", "English,Spanish\nHello,Hola\n", "key\nHello\n",
                                "key,Klingon\nHello,x", "\xFF\xFE\0k\0e\0y"}) {
    Localization texts;
    // A good table goes in first, so the checks below show that a failed load drops the old rows
    // instead of keeping them.
    ASSERT_TRUE(texts.LoadTable("key,English\nHello,Hello\n"));
    LogCapture capture;
    EXPECT_FALSE(texts.LoadTable(text)) << text;
    EXPECT_FALSE(texts.Has("Hello")) << text;
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << text;
  }
}

TEST(Localization, DamagedRowsBelowAGoodHeaderNeverBreakTheTable) {
  using namespace std::string_literals;
  const std::string header = "key,English,Spanish\n";
  // The s suffix keeps the zero bytes inside the second case; as a plain literal it would end at
  // its first zero and add nothing to the header. The third case is one row of 1 << 20 commas,
  // over a million empty cells.
  const std::string cases[] = {
      header + "Hello,\"unterminated",
      header + "\0\xFF\x80,\0,\xC3\n"s,
      header + std::string(1 << 20, ',') + "\n",
      header + "Long," + std::string(1 << 20, 'x') + "\nHello,Hi\n",
      header + ",no key\n,,\n",
  };
  for (const std::string& text : cases) {
    Localization texts;
    LogCapture capture;
    EXPECT_TRUE(texts.LoadTable(text));
    EXPECT_EQ(texts.Get("Absent"), "Absent");
    texts.SetLanguage("Spanish");
    // What Hello gives depends on the case, so the text is not compared. The lookup with
    // replacements just has to run through.
    EXPECT_NO_FATAL_FAILURE(texts.Get("Hello", {{"$x", "y"}}));
  }
}

TEST(Localization, ReloadingReplacesTheTable) {
  Localization texts;
  ASSERT_TRUE(texts.LoadTable("key,English\nOld,Old\n"));
  ASSERT_TRUE(texts.LoadTable("key,English\nNew,New\n"));
  EXPECT_FALSE(texts.Has("Old"));
  EXPECT_TRUE(texts.Has("New"));
}

TEST(Localization, AMissingKeyReadsAsItselfAndIsReportedOnce) {
  Localization texts;
  ASSERT_TRUE(texts.LoadTable("key,English\nHello,Hello\n"));
  LogCapture capture;
  // Has comes before the first Get, and the count below covers all four calls: together they may
  // log one warning.
  EXPECT_FALSE(texts.Has("Sub99"));
  EXPECT_EQ(texts.Get("Sub99"), "Sub99");
  EXPECT_EQ(texts.Get("Sub99"), "Sub99");
  EXPECT_EQ(texts.Get("Sub99", {{"$x", "y"}}), "Sub99");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("Sub99"));
  texts.Get("Other");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u) << "each missing key is reported";
}

TEST(Localization, ReplacementsFillEveryTokenLongestFirstAndInsertValuesAsTheyAre) {
  Localization texts;
  ASSERT_TRUE(
      texts.LoadTable("key,English\n"
                      "Both,$teamname vs $teamname!\n"
                      "Range,From $amount to $amountMax ($amount)\n"
                      "Literal,$a and $b\n"
                      "Plain,No tokens here $\n"));

  EXPECT_EQ(texts.Get("Both", {{"$teamname", "Brazil"}}), "Brazil vs Brazil!");
  // Either order of the list: the longer token wins where both match.
  EXPECT_EQ(texts.Get("Range", {{"$amount", "10"}, {"$amountMax", "50"}}), "From 10 to 50 (10)");
  // With the shorter token tried first, $amountMax would turn into 10Max.
  EXPECT_EQ(texts.Get("Range", {{"$amountMax", "50"}, {"$amount", "10"}}), "From 10 to 50 (10)");
  // The text is filled in one pass. Replacing one token after the other would give "$b and $b" and
  // then "$a and $a".
  EXPECT_EQ(texts.Get("Literal", {{"$a", "$b"}, {"$b", "$a"}}), "$b and $a")
      << "values are not expanded again";
  // An empty value removes its token and leaves the space after it. An empty token is ignored, and
  // $b stays because the list has no entry for it.
  EXPECT_EQ(texts.Get("Literal", {{"$a", ""}, {"", "ignored"}}), " and $b");
  EXPECT_EQ(texts.Get("Plain", {{"$teamname", "Brazil"}}), "No tokens here $");
}

TEST(Localization, OnlyTheSevenLanguagesAreAcceptedAndAChangeIsAnnounced) {
  Localization texts;
  EXPECT_EQ(texts.Language(), "English");
  int changes = 0;
  texts.LanguageChanged.Subscribe([&] { ++changes; });

  LogCapture capture;
  EXPECT_TRUE(texts.SetLanguage("Turkish"));
  EXPECT_TRUE(texts.SetLanguage("Turkish"));
  EXPECT_EQ(changes, 1) << "setting the same language again is no change";
  // Names must match exactly: case counts, and a trailing space is not trimmed as it is in a
  // header cell. Each of the four refusals logs one warning, which makes up the count below.
  for (std::string_view refused : {"spanish", "Klingon", "", "Spanish "}) {
    EXPECT_FALSE(texts.SetLanguage(refused)) << refused;
  }
  EXPECT_EQ(texts.Language(), "Turkish");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
}

// Clears the locale variables for a test and puts them back afterwards.
class LocaleEnvironment {
 public:
  // The order matches the first four fields of Case in the test below, which pairs names and
  // values by index.
  static constexpr std::array<const char*, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  LocaleEnvironment() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      // The value is copied before the variable is unset, since the pointer from getenv may not
      // survive that. An unset variable leaves its slot empty, which keeps it apart from one set
      // to an empty text.
      if (const char* value = std::getenv(kVariables[i])) saved_[i] = value;
      ::unsetenv(kVariables[i]);
    }
  }
  ~LocaleEnvironment() {
    for (std::size_t i = 0; i < kVariables.size(); ++i)
      Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // A null value unsets the variable, while an empty one sets it to an empty text. The cases below
  // need both.
  static void Set(const char* variable, const char* value) {
    if (value) {
      ::setenv(variable, value, 1);
    } else {
      ::unsetenv(variable);
    }
  }

 private:
  std::array<std::optional<std::string>, 4> saved_;
};

// The variables are asked in the order of the fields. C and POSIX in LC_ALL are passed over, so
// {"C", es_ES} gives Spanish, and so is an empty LANGUAGE. Of a LANGUAGE list the first entry
// decides: "nl:es" gives English, and ":fr" starts with an empty entry, so LANG's pt_PT gives
// Portuguese. The language code is compared whole and without regard to case, so ast_ES is no
// match and TR_tr is Turkish.
TEST(Localization, SystemLanguageComesFromTheFirstSetLocaleVariable) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "English"},
      {nullptr, nullptr, nullptr, "es_ES.UTF-8", "Spanish"},
      {nullptr, nullptr, nullptr, "pt_BR", "Portuguese"},
      {nullptr, nullptr, nullptr, "de", "German"},
      {nullptr, nullptr, nullptr, "fr_CA.UTF-8@euro", "French"},
      {nullptr, nullptr, nullptr, "it_IT", "Italian"},
      {nullptr, nullptr, nullptr, "TR_tr", "Turkish"},
      {nullptr, nullptr, nullptr, "nl_NL.UTF-8", "English"},
      {nullptr, nullptr, nullptr, "ast_ES", "English"},
      {nullptr, nullptr, nullptr, "C.UTF-8", "English"},
      {nullptr, "C", nullptr, "es_ES", "Spanish"},
      {nullptr, "POSIX", "fr_FR", "es_ES", "French"},
      {nullptr, "it_IT", "fr_FR", "es_ES", "Italian"},
      {"de:en", "it_IT", "fr_FR", "es_ES", "German"},
      {"nl:es", nullptr, nullptr, "pt_PT", "English"},
      {"", nullptr, nullptr, "tr_TR", "Turkish"},
      {":fr", nullptr, nullptr, "pt_PT", "Portuguese"},
  };
  LocaleEnvironment environment;
  for (const Case& c : cases) {
    const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
    // Every case sets or unsets all four variables, so nothing carries over from the case before.
    for (std::size_t i = 0; i < LocaleEnvironment::kVariables.size(); ++i) {
      LocaleEnvironment::Set(LocaleEnvironment::kVariables[i], values[i]);
    }
    EXPECT_EQ(Localization::SystemLanguage(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(Localization, TheShippedTableHasEveryKeyInAllSevenLanguages) {
  Resources resources(BRIVANTIX_DATA_DIR);
  const auto text = resources.ReadFile("Localization.csv");
  ASSERT_TRUE(text.has_value());

  // The raw rows are checked first because Localization would hide an empty cell behind its
  // English text.
  const auto rows = csv::Parse(*text);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"key", "English", "Spanish", "French", "German", "Portuguese",
                                               "Italian", "Turkish"}));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    // The size is asserted before the cells are read, as the messages below use the first cell of
    // the row.
    ASSERT_EQ(rows[r].size(), 8u) << "row " << r;
    for (const auto& cell : rows[r]) EXPECT_FALSE(cell.empty()) << "row " << r << " (" << rows[r][0] << ")";
  }

  Localization texts;
  LogCapture capture;
  ASSERT_TRUE(texts.LoadTable(*text));
  // No line of any level is allowed, so a duplicate key would show here as its warning.
  EXPECT_EQ(capture.lines.size(), 0u) << "no duplicate keys";
  for (const char* key : {"Sub17", "Sub19", "Sub21", "Sub23", "WorldStar"})
    EXPECT_TRUE(texts.Has(key)) << key;
  EXPECT_EQ(texts.Get("Sub17"), "Under 17");
  EXPECT_EQ(texts.Get("WorldStar"), "World Star");
  ASSERT_TRUE(texts.SetLanguage("Spanish"));
  EXPECT_EQ(texts.Get("Sub21"), "Sub-21");
  ASSERT_TRUE(texts.SetLanguage("German"));
  EXPECT_EQ(texts.Get("WorldStar"), "Weltstar");
}

}  // namespace
}  // namespace platform::testing
