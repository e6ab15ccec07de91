#pragma once
// Date-and-time texts that preferences and save files carry. Always culture-neutral: digits, fixed
// widths and the Gregorian calendar, whatever the locale. Only years 0001-9999 are written or read;
// a time point outside that range formats as an empty string.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/WallClock.h"

namespace platform::clocktext {

// "2026-01-05T12:00:00.000Z".
std::string FormatUtcIso(TimePoint time);

// "YYYY-MM-DDTHH:MM:SS", then optionally a fraction of 1 to 7 digits (cut to milliseconds, never
// rounded up) and a zone: "Z", "+HH:MM" or "-HH:MM" (offsets up to 14:00), which is subtracted to
// give UTC. Without a zone the time is taken as written. Strict: any field out of range (month 13,
// 31 April, 30 February, hour 24, minute or second 60), anything missing or anything after the end
// gives nullopt, and so does a zone that moves the time outside years 0001-9999.
std::optional<TimePoint> ParseIso(std::string_view text);

// Fixed-width patterns of the tokens yyyy, MM, dd, HH, mm, ss and fff; any other character is
// written and expected as it is ("MM/dd/yyyy HH:mm:ss.fff"). Tokens are matched longest first from
// the left, so "yyyyy" is a year followed by a literal 'y'.
std::string FormatPattern(TimePoint time, std::string_view pattern);
// Each token must be exactly its width in digits; literals must match byte for byte; the text must
// end where the pattern does. Fields the pattern leaves out read as 0001-01-01 00:00:00.000, and a
// field that appears twice keeps its last value. Strict on ranges like ParseIso.
std::optional<TimePoint> ParsePattern(std::string_view text, std::string_view pattern);

}  // namespace platform::clocktext
