/*
 * Converts between time points and text laid out by a pattern of digit tokens and literal
 * characters. Formatting splits the time into Fields and writes each token's field; parsing fills
 * Fields from the text, then checks them and joins them into a time. Both directions share the
 * token table, so a pattern reads back what it wrote. Times are limited to years 1 to 9999, and
 * failure shows as an empty string or an empty optional.
 */
#include "platform/core/ClockText.h"

#include <chrono>

namespace platform::clocktext {

namespace {

using namespace std::chrono;

// The defaults form a valid date, so a pattern may leave parts out: parsing "08:30" with "HH:mm"
// gives 08:30 on 1 January of year 1.
struct Fields {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The length of text is also the number of digits read or written for the field.
struct Token {
  std::string_view text;
  int Fields::*field;
};

// Longest first, so a longer token is never read as a shorter one.
constexpr Token kTokens[] = {
    {"yyyy", &Fields::year}, {"fff", &Fields::millisecond}, {"MM", &Fields::month},  {"dd", &Fields::day},
    {"HH", &Fields::hour},   {"mm", &Fields::minute},       {"ss", &Fields::second},
};

constexpr TimePoint kFirst{sys_days{year{1} / January / 1}};
// An exclusive bound, so the last millisecond of year 9999 is still in range; year 10000 would not
// fit four digits.
constexpr TimePoint kPastLast{sys_days{year{10000} / January / 1}};

constexpr bool InRange(TimePoint time) { return time >= kFirst && time < kPastLast; }

// Matching is case-sensitive, which tells MM (month) from mm (minute). The index must lie inside
// the pattern, as substr throws past its end.
const Token* TokenAt(std::string_view pattern, size_t at) {
  for (const Token& token : kTokens) {
    if (pattern.substr(at, token.text.size()) == token.text) return &token;
  }
  return nullptr;
}

std::optional<TimePoint> ToTimePoint(const Fields& f) {
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) {
    return std::nullopt;
  }
  if (f.hour > 23 || f.minute > 59 || f.second > 59 || f.millisecond > 999) return std::nullopt;
  const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)},
                            day{static_cast<unsigned>(f.day)}};
  // Catches days the month lacks: 29 February passes in 2024 but not in 2023.
  if (!date.ok()) return std::nullopt;
  return TimePoint{sys_days{date}} + hours{f.hour} + minutes{f.minute} + seconds{f.second} +
         milliseconds{f.millisecond};
}

std::optional<Fields> ToFields(TimePoint time) {
  if (!InRange(time)) return std::nullopt;
  // floor rounds towards the past, so the time of day is never negative. One millisecond before
  // 1970 gives 31 December 1969, 23:59:59.999, where truncation would give the wrong day.
  const sys_days date = floor<days>(time);
  const year_month_day ymd{date};
  const hh_mm_ss<milliseconds> clock{time - date};
  Fields f;
  f.year = static_cast<int>(ymd.year());
  f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  f.hour = static_cast<int>(clock.hours().count());
  f.minute = static_cast<int>(clock.minutes().count());
  f.second = static_cast<int>(clock.seconds().count());
  f.millisecond = static_cast<int>(clock.subseconds().count());
  return f;
}

// Fills from the right and pads with zeros: 7 at width 3 becomes "007". Width must not exceed the
// 8-character buffer.
void AppendDigits(std::string& out, int value, size_t width) {
  char digits[8];
  for (size_t i = width; i > 0; --i) {
    digits[i - 1] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(digits, width);
}

// Exactly width ASCII digits at text[at], no sign.
bool ReadDigits(std::string_view text, size_t at, size_t width, int& value) {
  // The first test keeps the unsigned subtraction in the second from wrapping.
  if (text.size() < at || text.size() - at < width) return false;
  int result = 0;
  for (size_t i = 0; i < width; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  value = result;
  return true;
}

// Reads the pattern from text[at]; at ends past what was read. Ranges are checked later.
bool ReadPattern(std::string_view text, std::string_view pattern, size_t& at, Fields& fields) {
  size_t p = 0;
  while (p < pattern.size()) {
    if (const Token* token = TokenAt(pattern, p)) {
      if (!ReadDigits(text, at, token->text.size(), fields.*token->field)) return false;
      at += token->text.size();
      p += token->text.size();
      continue;
    }
    if (at >= text.size() || text[at] != pattern[p]) return false;
    ++at;
    ++p;
  }
  return true;
}

}  // namespace

std::string FormatUtcIso(TimePoint time) {
  if (!InRange(time)) return {};
  return FormatPattern(time, "yyyy-MM-ddTHH:mm:ss.fffZ");
}

std::optional<TimePoint> ParseIso(std::string_view text) {
  Fields fields;
  size_t at = 0;
  if (!ReadPattern(text, "yyyy-MM-ddTHH:mm:ss", at, fields)) return std::nullopt;

  if (at < text.size() && text[at] == '.') {
    ++at;
    const size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    const size_t count = at - start;
    // One to seven digits are accepted but only three are kept, without rounding: ".5" gives 500
    // and ".1239999" gives 123.
    if (count < 1 || count > 7) return std::nullopt;
    int millisecond = 0;
    for (size_t i = 0; i < 3; ++i) {
      millisecond = millisecond * 10 + (i < count ? text[start + i] - '0' : 0);
    }
    fields.millisecond = millisecond;
  }

  // Stays zero when the text names no zone, so such a time is read as UTC.
  minutes offset{0};
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const bool ahead = text[at] == '+';
    // Separate Fields, so the offset does not overwrite the hour and minute already read.
    Fields zone;
    ++at;
    if (!ReadPattern(text, "HH:mm", at, zone)) return std::nullopt;
    if (zone.hour > 14 || zone.minute > 59 || (zone.hour == 14 && zone.minute > 0)) return std::nullopt;
    offset = hours{zone.hour} + minutes{zone.minute};
    if (!ahead) offset = -offset;
  }
  if (at != text.size()) return std::nullopt;

  const std::optional<TimePoint> local = ToTimePoint(fields);
  if (!local) return std::nullopt;
  // A zone ahead of UTC shows a later clock, so its offset is subtracted: 10:00+02:00 is 08:00
  // UTC. This can leave the valid range, as with midnight on the first day at +01:00, hence the
  // second check.
  const TimePoint utc = *local - offset;
  if (!InRange(utc)) return std::nullopt;
  return utc;
}

std::string FormatPattern(TimePoint time, std::string_view pattern) {
  const std::optional<Fields> fields = ToFields(time);
  if (!fields) return {};
  std::string out;
  out.reserve(pattern.size());
  size_t p = 0;
  while (p < pattern.size()) {
    if (const Token* token = TokenAt(pattern, p)) {
      AppendDigits(out, (*fields).*token->field, token->text.size());
      p += token->text.size();
      continue;
    }
    out.push_back(pattern[p]);
    ++p;
  }
  return out;
}

std::optional<TimePoint> ParsePattern(std::string_view text, std::string_view pattern) {
  Fields fields;
  size_t at = 0;
  // The whole text must be used up; anything after the pattern is a failure.
  if (!ReadPattern(text, pattern, at, fields) || at != text.size()) return std::nullopt;
  return ToTimePoint(fields);
}

}  // namespace platform::clocktext
