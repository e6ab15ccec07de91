#pragma once
// Text helpers shared by the save files (comma-separated lines) and the text assets (comma-separated
// rows). Everything is culture-neutral and ASCII-only: bytes 0x80-0xFF are ordinary characters that
// no helper changes, and nothing here throws or reads the process locale.
//
// The split helpers return views into the text they are given: keep that text alive while the
// pieces are used.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace platform::text {

// Every piece, empty ones included: "a,b," -> {"a", "b", ""}; "" -> {""}.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Lines split on CR and LF, empty lines skipped, so CRLF, LF and lone CR files read the same.
std::vector<std::string_view> SplitRows(std::string_view text);

// Rows (as SplitRows) split into comma cells. A row whose first cell is exactly headerFirstCell is
// dropped wherever it stands, so tables joined from several exports lose every header; an empty
// headerFirstCell drops nothing. Cells are not trimmed and quotes mean nothing here.
std::vector<std::vector<std::string_view>> SplitTable(std::string_view text,
                                                      std::string_view headerFirstCell);

// ASCII whitespace: space, \t, \n, \v, \f, \r.
std::string_view Trim(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);

// Decimal only: optional surrounding whitespace, an optional + or - and digits. Anything else, or a
// value out of range, gives nullopt.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);
// ParseInt, and nullopt for a value outside [lo, hi].
std::optional<int> ParseIntInRange(std::string_view text, int lo, int hi);
// A point as decimal separator, optional sign and exponent ("-1.5e3", ".5" and "5." read), optional
// surrounding whitespace. Comma decimals, hex, NaN, infinities, trailing text and values out of
// range give nullopt; out of range includes values that would overflow or underflow to zero
// ("1e-50" as a float), while denormals read.
std::optional<float> ParseFloat(std::string_view text);
// ParseFloat, and nullopt for a value outside [lo, hi].
std::optional<float> ParseFloatInRange(std::string_view text, float lo, float hi);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case, optional surrounding whitespace.
std::optional<bool> ParseBool(std::string_view text);

std::string FormatInt(long long value);
// The shortest text that reads back to the same value, with a point whatever the locale; -0 keeps
// its sign. NaN and infinities come out as "nan", "inf" and "-inf", which the parsers refuse.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
// "True" / "False", as the save files have always written them.
std::string FormatBool(bool value);

// Exactly six hex digits RRGGBB in either case (no '#', no whitespace); alpha is 1.
std::optional<Color> ParseHexColor(std::string_view text);
// "#RRGGBB" or "#RRGGBBAA" in either case; without the alpha pair alpha is 1.
std::optional<Color> ParseColorLiteral(std::string_view text);
// Six upper-case digits; alpha is dropped, channels are clamped to [0, 1] and rounded to the
// nearest byte (NaN reads as 0).
std::string FormatHexColor(const Color& color);

// A text field of a line-based file: backslash, tab, newline and carriage return as "\\", "\t",
// "\n", "\r", and every byte outside printable ASCII as "\xHH", so a field never breaks its line.
void AppendEscaped(std::string_view text, std::string& out);
std::string Escaped(std::string_view text);
// Only what AppendEscaped writes is accepted: raw bytes outside printable ASCII mean damage.
std::optional<std::string> Unescape(std::string_view text);

// Every non-overlapping occurrence, left to right. An empty from changes nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// "$placeholder" tokens and their values.
using Replacement = std::pair<std::string_view, std::string_view>;
// One left-to-right pass: at each place the longest token that matches is replaced, and inserted
// values are never scanned again. Empty tokens are ignored.
std::string ReplaceTokens(std::string_view text, std::span<const Replacement> replacements);

// Text from outside made safe for a log line: bytes outside printable ASCII become \xHH, and
// text longer than `maxBytes` is cut and ends in "...".
std::string Printable(std::string_view text, std::size_t maxBytes = 256);

}  // namespace platform::text
