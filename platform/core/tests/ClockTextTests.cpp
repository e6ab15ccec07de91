/*
 * Checks the conversion between millisecond time points and text, in ISO form and in caller-given
 * patterns. Formatting answers an empty string outside years 1 to 9999, and parsing answers
 * nullopt for text that does not fit exactly. Fixed examples pin down the rules, while long sweeps
 * format a time, parse it back and expect the same value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/ClockText.h"

namespace platform::clocktext {
namespace {

using namespace std::chrono;

// Builds a time point from calendar fields, with the time of day added as durations. Those parts
// are not range-checked, so an hour of 24 would roll into the next day.
constexpr TimePoint At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return TimePoint{sys_days{year{y} / month{mo} / day{d}}} + hours{h} + minutes{mi} + seconds{s} +
         milliseconds{ms};
}

TEST(ClockTextTest, FormatsUtcIsoAcrossTheSupportedYears) {
  EXPECT_EQ(FormatUtcIso(At(2026, 1, 5, 12)), "2026-01-05T12:00:00.000Z");
  EXPECT_EQ(FormatUtcIso(TimePoint{}), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(FormatUtcIso(TimePoint{} - milliseconds{1}), "1969-12-31T23:59:59.999Z")
      << "times before 1970 round down, not toward zero";
  EXPECT_EQ(FormatUtcIso(At(2024, 2, 29, 23, 59, 59, 7)), "2024-02-29T23:59:59.007Z");
  EXPECT_EQ(FormatUtcIso(At(1, 1, 1)), "0001-01-01T00:00:00.000Z");
  EXPECT_EQ(FormatUtcIso(At(9999, 12, 31, 23, 59, 59, 999)), "9999-12-31T23:59:59.999Z");

  // The range ends sharply: one millisecond before year 1 or the first instant of year 10000
  // already gives an empty string. The extreme time points must do so too.
  EXPECT_EQ(FormatUtcIso(At(1, 1, 1) - milliseconds{1}), "");
  EXPECT_EQ(FormatUtcIso(At(10000, 1, 1)), "");
  EXPECT_EQ(FormatUtcIso(TimePoint::min()), "");
  EXPECT_EQ(FormatUtcIso(TimePoint::max()), "");
}

TEST(ClockTextTest, ParsesIsoWithFractionsAndZones) {
  struct Case {
    std::string_view text;
    TimePoint expected;
  };
  // The zone offset is subtracted to reach UTC, so 12:00 at +02:00 is 10:00 and 12:00 at -05:30 is
  // 17:30; text without a zone reads as UTC. Fractions count by place, so .5 is 500 ms and .05 is
  // 50 ms. Up to seven digits are accepted, and those after the third are cut, not rounded: .1239
  // gives 123.
  const Case cases[] = {
      {"2026-01-05T12:00:00", At(2026, 1, 5, 12)},
      {"2026-01-05T12:00:00Z", At(2026, 1, 5, 12)},
      {"2026-01-05T12:00:00.5Z", At(2026, 1, 5, 12, 0, 0, 500)},
      {"2026-01-05T12:00:00.05", At(2026, 1, 5, 12, 0, 0, 50)},
      {"2026-01-05T12:00:00.123Z", At(2026, 1, 5, 12, 0, 0, 123)},
      {"2026-01-05T12:00:00.1239", At(2026, 1, 5, 12, 0, 0, 123)},
      {"2026-01-05T12:00:00.9999999Z", At(2026, 1, 5, 12, 0, 0, 999)},
      {"2026-01-05T12:00:00+02:00", At(2026, 1, 5, 10)},
      {"2026-01-05T12:00:00.250-05:30", At(2026, 1, 5, 17, 30, 0, 250)},
      {"2026-01-01T01:00:00+02:00", At(2025, 12, 31, 23)},
      {"2026-01-05T12:00:00+14:00", At(2026, 1, 4, 22)},
      {"2026-01-05T12:00:00-00:00", At(2026, 1, 5, 12)},
      {"2024-02-29T00:00:00Z", At(2024, 2, 29)},
      {"2000-02-29T00:00:00Z", At(2000, 2, 29)},
      {"0001-01-01T00:00:00Z", At(1, 1, 1)},
      {"9999-12-31T23:59:59.999Z", At(9999, 12, 31, 23, 59, 59, 999)},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIso(c.text), c.expected) << c.text;
}

TEST(ClockTextTest, RejectsIsoThatIsOutOfRangeIncompleteOrLonger) {
  // Near misses of accepted forms: eight fraction digits where seven pass, and +14:01 where +14:00
  // passes. The last two rows hold valid local times, but applying the offset moves them a minute
  // outside years 1 to 9999.
  for (std::string_view bad : {
           "",
           "2026-13-05T12:00:00Z",
           "2026-00-05T12:00:00Z",
           "2026-01-00T12:00:00Z",
           "2026-04-31T12:00:00Z",
           "2023-02-29T12:00:00Z",
           "1900-02-29T12:00:00Z",
           "2026-02-30T12:00:00Z",
           "2026-01-32T12:00:00Z",
           "2026-01-05T24:00:00Z",
           "2026-01-05T12:60:00Z",
           "2026-01-05T12:00:60Z",
           "0000-01-01T00:00:00Z",
           "2026-01-05",
           "2026-01-05T12:00",
           "2026-01-05T12:00:0",
           "2026-1-05T12:00:00Z",
           "2026-+1-05T12:00:00Z",
           "02026-01-05T12:00:00Z",
           "2026-01-05 12:00:00Z",
           "2026-01-05t12:00:00Z",
           "2026/01/05T12:00:00Z",
           "2026-01-05T12:00:00z",
           "2026-01-05T12:00:00.",
           "2026-01-05T12:00:00.Z",
           "2026-01-05T12:00:00.12345678Z",
           "2026-01-05T12:00:00,5Z",
           "2026-01-05T12:00:00ZZ",
           "2026-01-05T12:00:00Z ",
           " 2026-01-05T12:00:00Z",
           "2026-01-05T12:00:00+2:00",
           "2026-01-05T12:00:00+0200",
           "2026-01-05T12:00:00+02",
           "2026-01-05T12:00:00+02:60",
           "2026-01-05T12:00:00+14:01",
           "2026-01-05T12:00:00+15:00",
           "2026-01-05T12:00:00Z+02:00",
           "0001-01-01T00:00:00+00:01",
           "9999-12-31T23:59:59-00:01",
       }) {
    // The quotes in the message make leading and trailing spaces visible.
    EXPECT_EQ(ParseIso(bad), std::nullopt) << "'" << bad << "'";
  }
}

TEST(ClockTextTest, IsoRoundTripsAcrossTheYears) {
  // A step that is no whole number of seconds, minutes or days, so every field keeps changing.
  const milliseconds step{10'000'000'073LL};
  // The step is about 115.7 days, which gives some 31,500 rounds. The count makes sure that the
  // loop really covered the range.
  int checked = 0;
  for (TimePoint time = At(1, 1, 1); time < At(10000, 1, 1); time += step) {
    const std::string text = FormatUtcIso(time);
    // An assertion stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(ParseIso(text), time) << text;
    ++checked;
  }
  EXPECT_GT(checked, 30000);
}

TEST(ClockTextTest, FormatsAndParsesTheGamesLocalPattern) {
  constexpr std::string_view kPattern = "MM/dd/yyyy HH:mm:ss.fff";
  // The fields all have different values, so two swapped fields would show in the text.
  const TimePoint time = At(2026, 3, 7, 8, 9, 5, 42);
  EXPECT_EQ(FormatPattern(time, kPattern), "03/07/2026 08:09:05.042");
  EXPECT_EQ(ParsePattern("03/07/2026 08:09:05.042", kPattern), time);
  EXPECT_EQ(FormatPattern(time, "yyyyMMdd"), "20260307");
  // Four letters are taken as the year and the fifth is copied as it stands.
  EXPECT_EQ(FormatPattern(time, "yyyyy-M-d"), "2026y-M-d") << "lone letters are literals";
  EXPECT_EQ(FormatPattern(time, ""), "");
  EXPECT_EQ(FormatPattern(At(10000, 1, 1), kPattern), "");

  // Steps of roughly 31 years, about 320 rounds, with an uneven remainder that varies the smaller
  // fields too.
  for (TimePoint t = At(1, 1, 1); t < At(10000, 1, 1); t += milliseconds{987'654'321'123LL}) {
    const std::string text = FormatPattern(t, kPattern);
    ASSERT_EQ(ParsePattern(text, kPattern), t) << text;
  }
}

TEST(ClockTextTest, PatternParsingIsStrict) {
  constexpr std::string_view kPattern = "MM/dd/yyyy HH:mm:ss.fff";
  // Each field needs its full number of digits and nothing else: .-42 has the right width but
  // holds a sign. Dates must exist, so 02/29/2025 fails for want of a leap year.
  for (std::string_view bad : {
           "",
           "3/07/2026 08:09:05.042",
           "03/07/2026 08:09:05.42",
           "03/07/2026 08:09:05",
           "03/07/2026 08:09:05.0420",
           "03-07-2026 08:09:05.042",
           "13/07/2026 08:09:05.042",
           "02/29/2025 08:09:05.042",
           "04/31/2026 08:09:05.042",
           "03/07/2026 24:09:05.042",
           "03/07/2026 08:60:05.042",
           "03/07/2026 08:09:60.042",
           "03/07/0000 08:09:05.042",
           "03/07/2026 08:09:05.-42",
           "03/07/2026 08:09:05.042 ",
       }) {
    EXPECT_EQ(ParsePattern(bad, kPattern), std::nullopt) << "'" << bad << "'";
  }

  EXPECT_EQ(ParsePattern("", ""), At(1, 1, 1)) << "missing fields read as the first day";
  EXPECT_EQ(ParsePattern("12:30", "HH:mm"), At(1, 1, 1, 12, 30));
  EXPECT_EQ(ParsePattern("2026", "yyyy"), At(2026, 1, 1));
  // February 29 exists in 2024 but not in 2025, so the date can only be judged after the whole
  // text has been read.
  EXPECT_EQ(ParsePattern("2025 2024-02-29", "yyyy yyyy-MM-dd"), At(2024, 2, 29)) << "the last year wins";
  EXPECT_EQ(ParsePattern("T2026", "Tyyyy"), At(2026, 1, 1));
  // A literal in the pattern must match the same character in the text.
  EXPECT_EQ(ParsePattern("x2026", "Tyyyy"), std::nullopt);
}

}  // namespace
}  // namespace platform::clocktext
