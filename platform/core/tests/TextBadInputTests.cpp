// Save files and assets arrive cut short, corrupted or replaced: every text helper must come back
// with its "nothing here" answer and must never crash or throw, whatever the bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/ClockText.h"
#include "platform/core/Text.h"

namespace platform {
namespace {

using namespace std::string_literals;

// One size for all the large inputs: a power of two, so it is also a multiple of the four-byte row
// used for the tiny rows below.
constexpr size_t kMegabyte = 1 << 20;

struct BadInput {
  std::string name;
  std::string text;
};

// Each entry has to be refused by every parser in CheckInput and must hold no row whose first cell
// is "id". Plain "12" would not fit here, for example, because ParseInt accepts it, while "12abc"
// does.
std::vector<BadInput> BadInputs() {
  // The s suffix takes the length from the literal, so text after a NUL survives; a plain const
  // char* would end at the first NUL. Those literals are written in two pieces because "\02" in
  // one piece would be read as a single octal escape.
  return {
      {"empty", ""},
      {"whitespace", " \t\r\n\v\f"},
      {"lone minus", "-"},
      {"lone plus", "+"},
      {"cut exponent", "1.5e+"},
      {"cut hex prefix", "0x"},
      {"five hex digits", "FF80F"},
      {"cut bool", "tru"},
      {"cut iso", "2026-01-05T12:00:0"},
      {"cut local time", "01/02/2026 10:1"},
      {"comma decimal", "1,5"},
      {"trailing garbage", "12abc"},
      {"double sign", "--1"},
      {"two points", "1..2"},
      {"hashed colour", "#FF8000"},
      {"nan", "nan"},
      {"minus infinity", "-inf"},
      {"30 February", "2026-02-30T00:00:00Z"},
      {"embedded NUL in a number",
       "1\0"s
       "2"},
      {"only NULs", "\0\0\0"s},
      {"bool and NUL", "true\0"s},
      {"colour with NUL",
       "FF\0"s
       "800"},
      {"high bytes", "\x80\xFF\xC3\xA4,\xFE\r\n\x81"},
      {"megabyte of digits", std::string(kMegabyte, '7')},
      {"megabyte of commas", std::string(kMegabyte, ',')},
      {"megabyte of line feeds", std::string(kMegabyte, '\n')},
      {"megabyte of 0xFF", std::string(kMegabyte, '\xFF')},
      {"megabyte of NULs", std::string(kMegabyte, '\0')},
      {"megabyte of tiny rows",
       [] {
         // Rows of four bytes reach the size exactly: 1048576 / 4 = 262144 rows, each reading as
         // the two cells "1" and "".
         std::string rows;
         while (rows.size() < kMegabyte) rows += "1,\r\n";
         return rows;
       }()},
      {"decimal that underflows", "0." + std::string(kMegabyte, '0') + "1"},
      {"overlong fraction", "2026-01-05T12:00:00." + std::string(kMegabyte, '9') + "Z"},
  };
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// An empty piece passes wherever it points, since its address carries no text.
bool Inside(std::string_view piece, std::string_view whole) {
  return piece.empty() ||
         (piece.data() >= whole.data() && piece.data() + piece.size() <= whole.data() + whole.size());
}

// Undoes a split: separators go between pieces and not after the last, so {"a", ""} becomes "a,".
std::string Join(const std::vector<std::string_view>& pieces, char separator) {
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += separator;
    joined += pieces[i];
  }
  return joined;
}

// Returns void because the ASSERT macros leave the function with a bare return. Checks relations
// between input and output, so that one body fits all the inputs.
void CheckInput(const std::string& input) {
  using namespace text;
  const std::string_view view = input;

  EXPECT_EQ(ParseInt(view), std::nullopt);
  EXPECT_EQ(ParseInt64(view), std::nullopt);
  EXPECT_EQ(ParseFloat(view), std::nullopt);
  EXPECT_EQ(ParseDouble(view), std::nullopt);
  EXPECT_EQ(ParseBool(view), std::nullopt);
  EXPECT_EQ(ParseHexColor(view), std::nullopt);
  EXPECT_EQ(clocktext::ParseIso(view), std::nullopt);
  EXPECT_EQ(clocktext::ParsePattern(view, "MM/dd/yyyy HH:mm:ss.fff"), std::nullopt);
  // Here the bad text serves as the pattern for a well-formed time, and that must be refused too.
  EXPECT_EQ(clocktext::ParsePattern("01/02/2026 10:11:12.000", view), std::nullopt);

  // The splitters lose nothing but separators, and only ever point into the text.
  const std::vector<std::string_view> pieces = Split(view, ',');
  // Pieces outnumber separators by one, even for empty text: "" gives one empty piece and "1,5"
  // gives two.
  EXPECT_EQ(pieces.size(), static_cast<size_t>(std::count(input.begin(), input.end(), ',')) + 1);
  EXPECT_EQ(Join(pieces, ','), input);
  EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [&](auto p) { return Inside(p, view); }));

  const std::vector<std::string_view> rows = SplitRows(view);
  size_t rowBytes = 0;
  for (std::string_view row : rows) {
    EXPECT_FALSE(row.empty());
    EXPECT_FALSE(HasLineBreak(row));
    EXPECT_TRUE(Inside(row, view));
    rowBytes += row.size();
  }
  const auto breaks =
      std::count_if(input.begin(), input.end(), [](char c) { return c == '\r' || c == '\n'; });
  // Each byte is either part of a row or a line break. For the tiny rows that is 524288 + 524288 =
  // 1048576.
  EXPECT_EQ(rowBytes + static_cast<size_t>(breaks), input.size());

  const std::vector<std::vector<std::string_view>> table = SplitTable(view, "id");
  // Fatal on a mismatch, because the loop below indexes rows by positions in table.
  ASSERT_EQ(table.size(), rows.size()) << "no input here has a header row";
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(Join(table[i], ','), rows[i]);

  const std::string_view trimmed = Trim(view);
  EXPECT_TRUE(Inside(trimmed, view));
  EXPECT_EQ(Trim(trimmed), trimmed);

  const std::string lower = ToLower(view);
  ASSERT_EQ(lower.size(), input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    // The cast matters where char is signed: 0xFF would otherwise compare as -1 and skip the
    // check.
    if (static_cast<unsigned char>(input[i]) >= 0x80) {
      ASSERT_EQ(lower[i], input[i]) << "at " << i;
    }
  }
  EXPECT_TRUE(EqualsIgnoreCase(view, lower));

  EXPECT_EQ(ReplaceAll(input, "", "x"), input);
  std::string withoutCommas = input;
  std::erase(withoutCommas, ',');
  EXPECT_EQ(ReplaceAll(input, ",", ""), withoutCommas);

  // Every token is as wide as its digits, so a formatted pattern is exactly as long as the pattern.
  const TimePoint time{std::chrono::sys_days{std::chrono::year{2026} / 1 / 5}};
  EXPECT_EQ(clocktext::FormatPattern(time, view).size(), input.size());
}

TEST(TextBadInputTest, EveryHelperGivesItsEmptyAnswer) {
  for (const BadInput& input : BadInputs()) {
    SCOPED_TRACE(input.name);
    // An exception becomes a failure of this one input, and a failed ASSERT leaves only
    // CheckInput, so the remaining inputs still run.
    EXPECT_NO_THROW(CheckInput(input.text));
  }
}

TEST(TextBadInputTest, SplittersKeepTheirShapeOnDegenerateText) {
  const std::string commas(kMegabyte, ',');
  EXPECT_EQ(text::Split(commas, ',').size(), kMegabyte + 1);
  // The one row starts with an empty cell, which equals the empty header name, and is kept all the
  // same.
  const auto table = text::SplitTable(commas, "");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].size(), kMegabyte + 1);
  EXPECT_TRUE(text::SplitRows(std::string(kMegabyte, '\r')).empty());
  EXPECT_TRUE(text::SplitTable(std::string(kMegabyte, '\n'), "").empty());
  EXPECT_EQ(text::SplitTable("id\r\nid,x\r\nid", "id").size(), 0u) << "a table of headers only";
}

TEST(TextBadInputTest, FormattersWriteTheirDocumentedValueForExtremes) {
  using namespace std::chrono;
  EXPECT_EQ(clocktext::FormatUtcIso(TimePoint::min()), "");
  EXPECT_EQ(clocktext::FormatUtcIso(TimePoint::max()), "");
  EXPECT_EQ(clocktext::FormatPattern(TimePoint::min(), "yyyy"), "");
  // However the run of y is cut into tokens, the length has to stay that of the pattern.
  EXPECT_EQ(clocktext::FormatPattern(TimePoint{}, std::string(kMegabyte, 'y')).size(), kMegabyte);
  // Out-of-range channels clamp before they become bytes: -1e30 gives 00 and 1e30 gives FF.
  EXPECT_EQ(text::FormatHexColor(Color(-1e30f, 1e30f, 0.0f)), "00FF00");
  EXPECT_EQ(text::FormatInt(0), "0");
}

}  // namespace
}  // namespace platform
