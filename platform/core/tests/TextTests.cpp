/*
 * Pins the exact answers of the text helpers with tables of inputs and expected results, covering
 * splitting, trimming, parsing, formatting, replacing and escaping. The parsers return an optional
 * that is empty for refused text, so a table can expect a refusal in the same way as a value.
 * Number and colour formatters are checked against literal text and also by feeding their output
 * to the matching parser, where floats and doubles must come back bit for bit. One test changes
 * the locale of the whole process and has to restore it, since the other tests run in the same
 * process.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "platform/core/Text.h"

namespace platform::text {
namespace {

using Pieces = std::vector<std::string_view>;

// Split neither drops nor trims: "a,b," has two separators and so three pieces, the last one
// empty, and " b " keeps its spaces.
TEST(TextSplitTest, KeepsEveryPiece) {
  struct Case {
    std::string_view text;
    Pieces expected;
  };
  // The views refer to string literals, which live as long as the program, so the table owns no
  // text.
  const Case cases[] = {
      {"", {""}},        {"a", {"a"}},         {"a,b,", {"a", "b", ""}},
      {",a", {"", "a"}}, {",,", {"", "", ""}}, {"a, b ,c", {"a", " b ", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, ','), c.expected) << c.text;
  EXPECT_EQ(Split("1|2||", '|'), (Pieces{"1", "2", "", ""}));
  // The explicit length 3 is needed because a view made from the bare literal would stop at the
  // NUL and hold only "a".
  EXPECT_EQ(Split(std::string_view("a\0b", 3), '\0'), (Pieces{"a", "b"}));
}

TEST(TextSplitTest, RowsReadTheSameWhateverTheLineEnds) {
  const Pieces expected{"a,b", "c", "d"};
  // The last text mixes all the endings. Since empty rows are dropped, "\r\n" may count as one
  // break or as two without changing the result.
  for (std::string_view text :
       {"a,b\r\nc\r\nd\r\n", "a,b\nc\nd", "a,b\rc\rd\r", "\n\na,b\r\n\r\nc\n\rd\r\r"}) {
    EXPECT_EQ(SplitRows(text), expected) << text;
  }
  EXPECT_TRUE(SplitRows("").empty());
  EXPECT_TRUE(SplitRows("\r\n\n\r").empty());
  EXPECT_EQ(SplitRows(" \n"), (Pieces{" "})) << "a blank-looking line is not empty";
}

// A row counts as a header when its first cell equals the name exactly, wherever the row stands.
// "ID" differs in case and " id" has a space, so both stay as data, while a lone "id" goes.
TEST(TextSplitTest, TableDropsEveryHeaderRowAndKeepsCellsAsWritten) {
  const std::string_view text =
      "id,name,strength\r\n"
      "1,Ajax, 80\r\n"
      "\r\n"
      "id,name,strength\r\n"
      "2,,75,\r\n"
      "id\n"
      "ID,x\n"
      " id,y\n"
      "3";
  const std::vector<Pieces> expected{
      {"1", "Ajax", " 80"}, {"2", "", "75", ""}, {"ID", "x"}, {" id", "y"}, {"3"}};
  EXPECT_EQ(SplitTable(text, "id"), expected);

  const std::vector<Pieces> all = SplitTable(text, "");
  // Nine lines less the blank one make eight rows. Three of them are headers, which is why the
  // filtered table above has five.
  ASSERT_EQ(all.size(), 8u) << "an empty header name drops nothing";
  EXPECT_EQ(all[0], (Pieces{"id", "name", "strength"}));
  EXPECT_EQ(all[4], (Pieces{"id"}));

  EXPECT_EQ(SplitTable("idx,1\nid,2", "id"), (std::vector<Pieces>{{"idx", "1"}})) << "whole cell only";
  EXPECT_TRUE(SplitTable("", "id").empty());
  EXPECT_EQ(SplitTable(",\n", "id"), (std::vector<Pieces>{{"", ""}}));
}

TEST(TextTest, TrimCaseAndLowerAreAsciiOnly) {
  EXPECT_EQ(Trim(" \t\r\n\v\fa b\f\v\n\r\t "), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0") << "a non-breaking space is not ASCII whitespace";

  EXPECT_TRUE(EqualsIgnoreCase("Brivantix FC", "bRIVANTIX fc"));
  EXPECT_TRUE(EqualsIgnoreCase("", ""));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
  EXPECT_FALSE(EqualsIgnoreCase("a", std::string_view("A\0", 2))) << "a NUL is a character like any other";
  // '@' is 0x40 and '`' is 0x60. A comparison that merely ignored the 0x20 bit would call them
  // equal, so it has to check for letters first.
  EXPECT_FALSE(EqualsIgnoreCase("@", "`")) << "neighbours of the letter ranges differ by 0x20 too";
  // These are the UTF-8 forms of an upper and a lower case letter whose second bytes, 0x84 and
  // 0xA4, also differ by just 0x20.
  EXPECT_FALSE(EqualsIgnoreCase("\xC3\x84", "\xC3\xA4")) << "no folding beyond ASCII";

  // The four symbols sit directly beside A, Z, a and z in ASCII and catch a range check that is
  // off by one.
  EXPECT_EQ(ToLower("MiXeD 123 @[`{"), "mixed 123 @[`{");
  EXPECT_EQ(ToLower("\xC3\x84Z"), "\xC3\x84z");
}

// Whitespace around the number is ignored and one leading sign is allowed; after that the whole
// text must be decimal digits and the value must fit. A partial read such as the 12 in "12abc"
// counts as a refusal.
TEST(TextParseTest, Integers) {
  struct Case {
    std::string_view text;
    std::optional<int> expected;
  };
  // The lowest int is written as a subtraction because 2147483648 does not fit an int, so negating
  // that literal would give a wider type.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"+42", 42},
      {"-42", -42},
      {"  \t 7 \r\n", 7},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"-+1", std::nullopt},
      {"--1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,000", std::nullopt},
      {"12abc", std::nullopt},
      {"\xD9\xA3", std::nullopt},  // An Arabic-Indic digit.
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << "'" << c.text << "'";

  EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<long long>::max());
  EXPECT_EQ(ParseInt64(" -9223372036854775808 "), std::numeric_limits<long long>::min());
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
  // 4294967296 is 2^32, which would turn into 0 if the value passed through 32 bits on the way.
  EXPECT_EQ(ParseInt64("+4294967296"), 4294967296LL);
  EXPECT_EQ(ParseInt64("1.5"), std::nullopt);
}

TEST(TextParseTest, Floats) {
  struct Case {
    std::string_view text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"0", 0.0},
      {"1.5", 1.5},
      {"+1.5", 1.5},
      {"-1.5", -1.5},
      {"  2.25\t", 2.25},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E+3", 1000.0},
      {"-2.5e-2", -0.025},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+.", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5.2", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"0x1p3", std::nullopt},
      {"0x10", std::nullopt},
      {"nan", std::nullopt},
      {"NaN", std::nullopt},
      {"-nan", std::nullopt},
      {"inf", std::nullopt},
      {"+inf", std::nullopt},
      {"-Infinity", std::nullopt},
      {"+-1", std::nullopt},
      {"1 .5", std::nullopt},
      {"1.5f", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDouble(c.text), c.expected) << "'" << c.text << "'";
    const std::optional<float> asFloat = ParseFloat(c.text);
    // Compares presence first, so the values are dereferenced only when both sides have one.
    EXPECT_EQ(asFloat.has_value(), c.expected.has_value()) << "'" << c.text << "'";
    if (asFloat && c.expected) {
      EXPECT_EQ(*asFloat, static_cast<float>(*c.expected)) << c.text;
    }
  }

  // The largest float is about 3.4e38, so 1e39 overflows it.
  EXPECT_EQ(ParseFloat("1e39"), std::nullopt) << "beyond float but fine as a double";
  EXPECT_EQ(ParseDouble("1e39"), 1e39);
  EXPECT_EQ(ParseFloat("1e-50"), std::nullopt) << "underflows a float to zero";
  // The smallest float above zero is about 1.4e-45. 1e-45 is more than half of that and rounds up
  // to it, while 1e-50 rounds to zero and is refused.
  EXPECT_EQ(ParseFloat("1e-45"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(ParseDouble("1e-400"), std::nullopt);
  // 0e-400 and 1e-400 both come out as zero, so the result alone cannot tell an underflow; the
  // written digits decide.
  EXPECT_EQ(ParseFloat("0e-400"), 0.0f) << "a written zero is not an underflow";
  // -0 compares equal to 0, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(*ParseFloat("-0")));
  EXPECT_TRUE(std::signbit(*ParseDouble("-0.0")));

  EXPECT_EQ(ParseFloatInRange(" 100 ", 0.0f, 100.0f), 100.0f) << "bounds included";
  EXPECT_EQ(ParseFloatInRange("100.01", 0.0f, 100.0f), std::nullopt);
  EXPECT_EQ(ParseFloatInRange("-0.5", 0.0f, 100.0f), std::nullopt);
}

TEST(TextParseTest, Bools) {
  struct Case {
    std::string_view text;
    std::optional<bool> expected;
  };
  const Case cases[] = {
      {"true", true},          {"True", true},          {"TRUE", true},          {" tRuE\r\n", true},
      {"false", false},        {"FALSE", false},        {"\tFalse ", false},     {"", std::nullopt},
      {"1", std::nullopt},     {"0", std::nullopt},     {"yes", std::nullopt},   {"tru", std::nullopt},
      {"truee", std::nullopt}, {"t rue", std::nullopt}, {"true,", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBool(c.text), c.expected) << "'" << c.text << "'";
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
  // The formatter capitalises and the parser ignores case, which is what lets a written bool be
  // read again.
  EXPECT_EQ(ParseBool(FormatBool(false)), false);
}

TEST(TextFormatTest, IntegersAndShortestDecimals) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-17), "-17");
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::max()), "9223372036854775807");

  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(1.5f), "1.5");
  EXPECT_EQ(FormatFloat(100.0f), "100");
  EXPECT_EQ(FormatFloat(-0.0f), "-0");
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  // The sum is not the double nearest to 0.3, so it takes 17 digits to name it apart from its
  // neighbours, where 0.1 needs only one.
  EXPECT_EQ(FormatDouble(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(FormatDouble(1e300), "1e+300");
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "inf");
  // Formatting accepts NaN but parsing refuses the text, so this value does not survive a round
  // trip.
  EXPECT_EQ(ParseFloat(FormatFloat(std::numeric_limits<float>::quiet_NaN())), std::nullopt);
}

// Bit-for-bit, so -0 and 0 are told apart.
template <class T, class Bits>
void ExpectRoundTrip(T value) {
  // Both arms of the conditional are compiled for either T, hence the casts; only the arm that
  // matches T runs.
  const std::string text = std::is_same_v<T, float> ? FormatFloat(static_cast<float>(value))
                                                    : FormatDouble(static_cast<double>(value));
  std::optional<T> back;
  if constexpr (std::is_same_v<T, float>) {
    back = ParseFloat(text);
  } else {
    back = ParseDouble(text);
  }
  // Stops here when parsing failed, since dereferencing an empty optional below would be
  // undefined.
  ASSERT_TRUE(back.has_value()) << text;
  EXPECT_EQ(std::bit_cast<Bits>(*back), std::bit_cast<Bits>(value)) << text;
}

TEST(TextFormatTest, FloatsAndDoublesReadBackExactly) {
  using FL = std::numeric_limits<float>;
  // Includes both ends of the normal and subnormal ranges. 16777217 is 2^24 + 1, which a float
  // cannot hold, so the literal is already rounded before the test sees it.
  for (float value : {0.0f,
                      -0.0f,
                      1.0f,
                      -1.0f,
                      0.1f,
                      1.0f / 3.0f,
                      16777216.0f,
                      16777217.0f,
                      3.14159265f,
                      FL::max(),
                      FL::lowest(),
                      FL::min(),
                      -FL::min(),
                      FL::denorm_min(),
                      -FL::denorm_min(),
                      FL::min() / 3.0f,
                      FL::epsilon(),
                      123456.789f,
                      1e-30f,
                      9.999999e37f}) {
    ExpectRoundTrip<float, std::uint32_t>(value);
  }
  // A spread across every exponent: a prime step through the bit patterns, skipping NaN and infinities.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 104729u * 13u) {
    // The counter is 64 bits wide because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end. The step of 1361477 gives 3155 patterns, about six for each exponent of 2^23
    // patterns.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (std::isfinite(value)) ExpectRoundTrip<float, std::uint32_t>(value);
  }

  using DL = std::numeric_limits<double>;
  // 9007199254740993 is 2^53 + 1 and rounds to a neighbour as a literal; the last value lies just
  // below DL::min() and is therefore subnormal.
  for (double value : {0.0, -0.0, 0.1, 1.0 / 3.0, DL::max(), DL::lowest(), DL::min(), DL::denorm_min(),
                       -DL::denorm_min(), 9007199254740993.0, 2.2250738585072011e-308}) {
    ExpectRoundTrip<double, std::uint64_t>(value);
  }
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps, and the start is fixed, so each run visits the same 20000 bit
    // patterns and a failure can be repeated.
    state = state * 6364136223846793005u + 1442695040888963407u;
    const double value = std::bit_cast<double>(state);
    if (std::isfinite(value)) ExpectRoundTrip<double, std::uint64_t>(value);
  }
}

// A process whose locale writes decimal commas must still write and read points.
TEST(TextFormatTest, IgnoresACommaDecimalLocale) {
  const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                    "es_ES.UTF-8", "ru_RU.UTF-8", "de_DE",       "fr_FR"};
  // Copied into a string because the returned pointer refers to storage that a later setlocale
  // call may overwrite.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : candidates) {
    // A missing locale yields null and changes nothing, but an installed one without a decimal
    // comma stays active. That is why the skip path below restores the old locale too.
    if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    std::setlocale(LC_ALL, previous.c_str());
    GTEST_SKIP() << "no comma-decimal locale installed";
  }
  // The C++ global locale is separate from the C one set above, so both are switched to cover
  // either way of formatting.
  const std::locale previousGlobal = std::locale::global(std::locale(chosen));

  EXPECT_EQ(FormatFloat(1.5f), "1.5");
  EXPECT_EQ(FormatDouble(-0.25), "-0.25");
  EXPECT_EQ(ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(ParseDouble("1,5"), std::nullopt);

  // Setting a named global locale also calls setlocale, so the C locale is restored last to have
  // the final word.
  std::locale::global(previousGlobal);
  std::setlocale(LC_ALL, previous.c_str());
}

// Takes exactly six hex digits in either case, divides each byte by 255 and sets alpha to 1.
// Unlike the number parsers it does not trim, so a space at either end is a refusal.
TEST(TextColorTest, ParsesSixHexDigits) {
  const std::optional<Color> color = ParseHexColor("FF8000");
  ASSERT_TRUE(color.has_value());
  EXPECT_EQ(*color, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(ParseHexColor("ff8000"), color);
  EXPECT_EQ(ParseHexColor("fF80a0")->b, 160.0f / 255.0f);
  EXPECT_EQ(ParseHexColor("000000"), Color::Black());

  // "+F8000", "-10000" and "0xFF80" have the right length of six, so a length check alone would
  // let them through to a number parser that accepts signs or prefixes.
  for (std::string_view bad :
       {"", "FF800", "FF80000", "#FF8000", "FF800G", " FF8000", "FF8000 ", "+F8000", "0xFF80", "-10000"}) {
    EXPECT_EQ(ParseHexColor(bad), std::nullopt) << "'" << bad << "'";
  }
  // Six bytes with a NUL as the fifth. The literal is split so that the final 0 is not taken into
  // the octal escape.
  EXPECT_EQ(ParseHexColor(std::string_view("FF80\0"
                                           "0",
                                           6)),
            std::nullopt);
}

TEST(TextColorTest, FormatsClampedRoundedUpperCaseBytes) {
  // Alpha 0.2 leaves no trace in the text, which holds red, green and blue only.
  EXPECT_EQ(FormatHexColor(Color(1.0f, 0.5f, 0.0f, 0.2f)), "FF8000") << "0.5 * 255 = 127.5 rounds up";
  EXPECT_EQ(FormatHexColor(Color(2.0f, -1.0f, 0.999f)), "FF00FF");
  // The products are 0.255, 0.51 and 254.49, which round to 0, 1 and 254.
  EXPECT_EQ(FormatHexColor(Color(0.001f, 0.002f, 0.998f)), "0001FE");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN fails every ordered comparison, so a plain clamp can let it through, and converting it to
  // an integer is undefined; it has to come out as 00.
  EXPECT_EQ(FormatHexColor(Color(nan, inf, -inf)), "00FF00");

  // Red rises while green falls, and blue also meets each byte once because 7 and 256 share no
  // factor. A byte that came back one off would show here.
  for (int byte = 0; byte < 256; ++byte) {
    const Color color(static_cast<float>(byte) / 255.0f, static_cast<float>(255 - byte) / 255.0f,
                      static_cast<float>((byte * 7) % 256) / 255.0f);
    const std::string text = FormatHexColor(color);
    EXPECT_EQ(ParseHexColor(text), color) << text;
  }
}

TEST(TextTest, ReplaceAll) {
  struct Case {
    std::string_view text, from, to, expected;
  };
  // The scan goes left to right and continues after the inserted text: "aaa" with a to aa ends at
  // six letters, and "aaa" with aa to b leaves the last a. An empty search text changes nothing.
  const Case cases[] = {
      {"{team} v {team}", "{team}", "Ajax", "Ajax v Ajax"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"aaaa", "aa", "b", "bb"},
      {"aaa", "aa", "b", "ba"},
      {"abc", "", "x", "abc"},
      {"abc", "abcd", "x", "abc"},
      {"abc", "b", "", "ac"},
      {"", "a", "b", ""},
      {"a,b,,c", ",", ";", "a;b;;c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceAll(std::string(c.text), c.from, c.to), c.expected) << c.text << " / " << c.from;
  }
}

}  // namespace
}  // namespace platform::text

namespace platform::text {
namespace {

TEST(TextPrintable, EscapesUnprintableBytesAndCutsLongText) {
  using namespace std::string_literals;
  EXPECT_EQ(Printable("Data_Equipos"), "Data_Equipos");
  EXPECT_EQ(Printable("a\nb\0c\xFF"s), "a\\x0Ab\\x00c\\xFF");
  // The limit of 256 applies when none is passed. It counts kept characters and not the dots, so
  // this result is 259 long.
  EXPECT_EQ(Printable(std::string(300, 'x')), std::string(256, 'x') + "...");
  EXPECT_EQ(Printable("abcdef", 3), "abc...");
  EXPECT_EQ(Printable(""), "");
}

}  // namespace
}  // namespace platform::text
