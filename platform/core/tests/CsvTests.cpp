/*
 * Pins down how Parse turns text into rows of string fields. Two tables of labelled cases, one
 * well-formed and one malformed, run through a single parameterised test that compares the whole
 * result. Broken text is expected to give rows too, not an error. The later tests feed in
 * prefixes, generated bytes and megabyte inputs, where they check a size bound or selected rows
 * instead of a full table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Csv.h"

namespace platform::csv {
namespace {

using namespace std::string_view_literals;
using Rows = std::vector<std::vector<std::string>>;

struct Case {
  const char* label;
  // A view with its own length, so a literal with the sv suffix can carry NUL bytes into the
  // parser. The views point at string literals, which live as long as the program, so the copies
  // the test framework keeps stay valid.
  std::string_view text;
  Rows rows;
};

class CsvParse : public ::testing::TestWithParam<Case> {};

TEST_P(CsvParse, ReadsTheRows) {
  const Case& c = GetParam();
  EXPECT_EQ(Parse(c.text), c.rows) << c.label;
}

// A line with no characters gives no row, but a line holding just a pair of quotes gives a row
// with one empty field. The byte-order mark followed by b is written as two adjacent literals
// because b is a hex digit and would otherwise be read as part of the last escape.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, CsvParse,
    ::testing::Values(
        Case{"plain fields", "key,English,Spanish", {{"key", "English", "Spanish"}}},
        Case{"every line ending, last one optional",
             "a,b\r\nc,d\ne,f\rg,h",
             {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}},
        Case{"a final line break adds no row", "a\r\n", {{"a"}}},
        Case{"empty lines are skipped", "\n\r\na\n\n\r\r\nb\n\n", {{"a"}, {"b"}}},
        Case{"empty fields are kept", ",a,,\n,", {{"", "a", "", ""}, {"", ""}}},
        Case{"rows keep their own length", "a,b,c\nd\n", {{"a", "b", "c"}, {"d"}}},
        Case{"spaces belong to the field", " a , b ", {{" a ", " b "}}},
        Case{"quoted commas and doubled quotes", R"("a,b","say ""hi""",c)", {{"a,b", "say \"hi\"", "c"}}},
        Case{"quoted line breaks stay as written",
             "\"one\r\ntwo\nthree\",x\nnext",
             {{"one\r\ntwo\nthree", "x"}, {"next"}}},
        Case{"a quoted empty field is a row", "\"\"\n\"\",\"\"", {{""}, {"", ""}}},
        Case{
            "the byte-order mark at the start is dropped", "\xEF\xBB\xBFkey,English\n", {{"key", "English"}}},
        Case{"a byte-order mark elsewhere is text",
             "a,\xEF\xBB\xBF"
             "b",
             {{"a",
               "\xEF\xBB\xBF"
               "b"}}},
        Case{"UTF-8 text passes through",
             "Sub19,Dünya Yıldızı,Étoile",
             {{"Sub19", "Dünya Yıldızı", "Étoile"}}}));

// A quote opens a quoted field just at the field's start. After the closing quote, further
// characters are appended, so "x" followed by a space reads as x and the space. In the case
// truncated after an escaped quote, the last two quotes count as one literal quote and the field
// is still open at the end, giving ab". Expected strings containing NUL pass an explicit length,
// since construction from a plain pointer would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Malformed, CsvParse,
    ::testing::Values(Case{"empty text", "", {}},
                      Case{"only line breaks and a mark", "\xEF\xBB\xBF\r\n\n\r", {}},
                      Case{"a quote inside an unquoted field is a character", "a\"b,c\"", {{"a\"b", "c\""}}},
                      Case{"text after a closing quote joins the field",
                           "\"ab\"c,d\n\"x\" ,y",
                           {{"abc", "d"}, {"x ", "y"}}},
                      Case{"an unterminated quote takes the rest", "a,\"b,c\nd,e\n", {{"a", "b,c\nd,e\n"}}},
                      Case{"truncated right after the opening quote", "a,\"", {{"a", ""}}},
                      Case{"truncated after an escaped quote", "\"ab\"\"", {{"ab\""}}},
                      Case{"truncated after a separator", "a,b,", {{"a", "b", ""}}},
                      Case{"binary bytes are kept",
                           "a\0b,\x01\xFF\x7F\nc"sv,
                           {{std::string("a\0b", 3), "\x01\xFF\x7F"}, {"c"}}},
                      Case{"a NUL inside quotes is kept", "\"\0,\""sv, {{std::string("\0,", 2)}}}));

TEST(Csv, EveryPrefixOfATrickyTableParsesAndNeverGrowsTheText) {
  const std::string text =
      "\xEF\xBB\xBFkey,English\r\n\"a,\"\"b\"\"\r\nc\",d\n\"open\"x,\"\"\r\r\n\"unterminated,\ne";
  // Runs from the empty prefix up to and including the full text, so the cut falls once at each
  // position: inside the byte-order mark, between the two quotes of an escaped pair, and between
  // CR and LF.
  for (std::size_t length = 0; length <= text.size(); ++length) {
    std::size_t bytes = 0;
    for (const auto& row : Parse(std::string_view(text).substr(0, length))) {
      for (const auto& field : row) bytes += field.size();
    }
    // A field byte must come from an input byte, while separators, line breaks and enclosing
    // quotes are dropped and a doubled quote shrinks to one. The total can therefore equal the
    // input length but not pass it; a larger sum means bytes were duplicated or read from beyond
    // the view.
    EXPECT_LE(bytes, length) << "prefix of " << length;
  }
}

TEST(Csv, RandomBytesNeverGrowTheText) {
  std::string text(64 * 1024, '\0');
  // A fixed seed gives the same text on each run, so a failure can be repeated. It must not be
  // zero, because the shift and xor steps below would then yield zero forever.
  std::uint32_t state = 2463534242u;
  for (char& byte : text) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Mostly the bytes that steer the parser, so every path gets hit.
    constexpr std::string_view kBytes =
        "\"\",,\r\n\n\0\xFF"
        "ab"sv;
    // The lowest bit picks between a raw byte and an entry of kBytes, and the shift by 8 keeps
    // that bit out of the value chosen. Quotes, commas and LF are listed twice in kBytes, so they
    // are drawn about twice as often as its other entries. The sv suffix keeps the entries after
    // the NUL.
    byte = (state & 1) ? static_cast<char>(state >> 8) : kBytes[(state >> 8) % kBytes.size()];
  }
  std::size_t bytes = 0;
  for (const auto& row : Parse(text)) {
    for (const auto& field : row) bytes += field.size();
  }
  EXPECT_LE(bytes, text.size());
}

TEST(Csv, OverlongInputIsReadWhole) {
  constexpr std::size_t kMegabyte = 1 << 20;

  // One quoted field of about a megabyte, full of separators and doubled quotes.
  const std::string chunk = "x,\"\"\r\n";  // reads as x,"<CR><LF>
  std::string field;
  std::string text = "\"";
  // The text and its expected reading grow in step, six bytes against five, because the doubled
  // quote collapses. Starting from the one opening quote, the loop runs 174,763 times and the
  // field ends up 873,815 bytes long.
  while (text.size() < kMegabyte) {
    text += chunk;
    field += "x,\"\r\n";
  }
  text += "\",end\n";
  Rows rows = Parse(text);
  // These size checks stop the test on failure, since the indexing below would otherwise read
  // outside the vectors.
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[0][0], field);
  EXPECT_EQ(rows[0][1], "end");

  // Many short rows.
  std::string table;
  std::size_t count = 0;
  while (table.size() < kMegabyte) table += "Key" + std::to_string(count++) + ",Text\r\n";
  rows = Parse(table);
  ASSERT_EQ(rows.size(), count);
  // The counter is incremented after use, so the last key written carries count - 1.
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"Key" + std::to_string(count - 1), "Text"}));

  // An unterminated quote at the start swallows the megabyte.
  rows = Parse("\"" + table);
  // The table holds no quotes of its own, so nothing closes the field and its commas and line
  // breaks, including the last one, stay in as text.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], std::vector<std::string>{table});
}

}  // namespace
}  // namespace platform::csv
