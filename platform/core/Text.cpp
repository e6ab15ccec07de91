/*
 * Splits, parses, formats and escapes text without using the locale. Numbers are trimmed, have
 * their sign checked and then go through from_chars, and a result counts only if the whole text
 * was consumed; the public parsers are thin wrappers over two templates. Bad input comes back as
 * nullopt. The table splitter classifies bytes through a lookup table, while the escaping pair is
 * built so that Unescape restores what AppendEscaped wrote. The functions share no mutable state,
 * so calls need no particular order.
 */
#include "platform/core/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace platform::text {

namespace {

constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

enum : unsigned char { kOrdinary, kComma, kLineBreak };

// Filled at compile time. Bytes not set here stay 0, which is kOrdinary, so that enumerator has to
// remain the first.
constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  classes[static_cast<unsigned char>(',')] = kComma;
  classes[static_cast<unsigned char>('\r')] = kLineBreak;
  classes[static_cast<unsigned char>('\n')] = kLineBreak;
  return classes;
}();

// The cast is needed because plain char may be signed, and a byte from 0x80 up would then give a
// negative index.
inline unsigned char ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

// A loop of its own, with nothing stored, so the compiler keeps it in registers.
size_t SkipOrdinary(const char* data, size_t i, size_t size) {
  while (i < size && ClassOf(data[i]) == kOrdinary) ++i;
  return i;
}

// -1 for anything that is not a hex digit.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// from_chars takes a minus but not a plus, and reads "inf" and "nan", so the sign and the first
// character after it are checked here. firstOk says what may start the number.
template <class Pred>
bool StripSign(std::string_view& text, Pred firstOk) {
  if (text.empty()) return false;
  if (text.front() == '+') {
    text.remove_prefix(1);
    // The character after a plus is checked too, otherwise "+-5" would lose its plus and read as
    // -5.
    return !text.empty() && firstOk(text.front());
  }
  // The minus stays in the text for from_chars to consume; only the character behind it is
  // checked, which turns away "-inf".
  if (text.front() == '-') return text.size() > 1 && firstOk(text[1]);
  return firstOk(text.front());
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!StripSign(text, IsDigit)) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "12x" leaves ptr short of end. A
  // value too large for T sets ec instead.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  text = Trim(text);
  if (!StripSign(text, [](char c) { return IsDigit(c) || c == '.'; })) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  // The general format takes plain and exponent notation but no hex. A lone "." gets past
  // StripSign and fails here, as it has no digits.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

template <class T>
std::string FormatNumber(T value) {
  // Ample room: the longest shortest-form double takes 24 characters and a long long at most 20.
  // to_chars writes no terminator, so the string's length comes from ptr.
  char buffer[64];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return {};
  return std::string(buffer, ptr);
}

int ChannelToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // Also NaN.
  if (channel >= 1.0f) return 255;
  // Adding a half before truncating rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<int>(channel * 255.0f + 0.5f);
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator is stored even when empty. For "a," start is 2, equal to the
  // size, which substr accepts and answers with an empty view.
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::string_view> SplitRows(std::string_view text) {
  std::vector<std::string_view> rows;
  size_t i = 0;
  const size_t size = text.size();
  while (i < size) {
    // Stepping over one break at a time makes CRLF and blank lines vanish without any special
    // case, since a row starts only at a non-break character.
    if (IsLineBreak(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < size && !IsLineBreak(text[i])) ++i;
    rows.push_back(text.substr(start, i - start));
  }
  return rows;
}

std::vector<std::vector<std::string_view>> SplitTable(std::string_view text,
                                                      std::string_view headerFirstCell) {
  // One pass over the bytes with a class table, and one exact allocation per row: this loads the
  // largest assets.
  std::vector<std::vector<std::string_view>> table;
  // Lives outside the loop so that clear() keeps its capacity from row to row; only the copy
  // placed in the table is sized to the row.
  std::vector<std::string_view> cells;
  const char* data = text.data();
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    if (ClassOf(data[i]) == kLineBreak) {
      ++i;
      continue;
    }
    cells.clear();
    size_t cellStart = i;
    while (true) {
      i = SkipOrdinary(data, i, size);
      if (i == size || ClassOf(data[i]) == kLineBreak) break;
      cells.emplace_back(data + cellStart, i - cellStart);
      // Moves past the comma and starts the next cell there. "a,,b" gives "a", "" and "b", and a
      // trailing comma leaves an empty last cell for the line after the loop to store.
      cellStart = ++i;
    }
    cells.emplace_back(data + cellStart, i - cellStart);
    // front() is valid because a row has at least one cell by now. Skipping is just a continue, as
    // i already stands on the line break or at the end.
    if (!headerFirstCell.empty() && cells.front() == headerFirstCell) continue;
    table.emplace_back(cells.begin(), cells.end());
  }
  return table;
}

std::string_view Trim(std::string_view text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && IsSpace(text[start])) ++start;
  while (end > start && IsSpace(text[end - 1])) --end;
  // For text that is all whitespace start has reached end, so this is an empty view.
  return text.substr(start, end - start);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, so bytes from 0x80 up have to match exactly.
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerAscii(c);
  return result;
}

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<long long> ParseInt64(std::string_view text) { return ParseInteger<long long>(text); }

std::optional<int> ParseIntInRange(std::string_view text, int lo, int hi) {
  const auto value = ParseInt(text);
  // A range with lo above hi accepts nothing.
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return value;
}
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<float> ParseFloatInRange(std::string_view text, float lo, float hi) {
  const auto value = ParseFloat(text);
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return value;
}
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

std::string FormatInt(long long value) { return FormatNumber(value); }
std::string FormatFloat(float value) { return FormatNumber(value); }
std::string FormatDouble(double value) { return FormatNumber(value); }
std::string FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte, scaled so that FF is exactly 1: "FF8000" gives 1, 128/255 (about
    // 0.502) and 0.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], 1.0f);
}

std::optional<Color> ParseColorLiteral(std::string_view text) {
  // The size test comes first, so front() is not called on an empty view.
  if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
  std::optional<Color> color = ParseHexColor(text.substr(1, 6));
  // Returns both a failed parse and the six-digit form, whose alpha of 1 was already set by
  // ParseHexColor.
  if (!color || text.size() == 7) return color;
  const int high = HexValue(text[7]);
  const int low = HexValue(text[8]);
  if (high < 0 || low < 0) return std::nullopt;
  color->a = static_cast<float>(high * 16 + low) / 255.0f;
  return color;
}

std::string FormatHexColor(const Color& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string result(6, '0');
  const float channels[3] = {color.r, color.g, color.b};
  for (int i = 0; i < 3; ++i) {
    const int byte = ChannelToByte(channels[i]);
    // The high digit goes first: byte 200 is 12 * 16 + 8 and is written as "C8".
    result[2 * i] = kDigits[byte / 16];
    result[2 * i + 1] = kDigits[byte % 16];
  }
  return result;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  size_t at = text.find(from);
  if (at == std::string::npos) return text;
  std::string result;
  result.reserve(text.size());
  size_t start = 0;
  while (at != std::string::npos) {
    result.append(text, start, at - start);
    result.append(to);
    // The search goes on in the source text behind the match, so inserted text is not searched:
    // replacing "aa" by "b" in "aaa" gives "ba".
    start = at + from.size();
    at = text.find(from, start);
  }
  result.append(text, start, std::string::npos);
  return result;
}

std::string ReplaceTokens(std::string_view text, std::span<const Replacement> replacements) {
  if (replacements.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const Replacement* match = nullptr;
    const std::string_view rest = text.substr(i);
    for (const Replacement& replacement : replacements) {
      // An empty token would match everywhere and move i by nothing, so the loop would not end.
      if (replacement.first.empty() || !rest.starts_with(replacement.first)) continue;
      // With "$name" and "$names" both matching, the longer one wins whatever their order in the
      // list. For equal tokens the strict comparison keeps the earlier entry.
      if (!match || replacement.first.size() > match->first.size()) match = &replacement;
    }
    if (match) {
      result += match->second;
      i += match->first.size();
    } else {
      result += text[i++];
    }
  }
  return result;
}

std::string Printable(std::string_view text, std::size_t maxBytes) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string printable;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // maxBytes counts input bytes, and one of them can become four characters, so the result may
    // be longer than the limit. Text of exactly maxBytes ends the loop before this test and gets
    // no dots.
    if (i == maxBytes) {
      printable += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      printable += static_cast<char>(byte);
    } else {
      printable += "\\x";
      printable += kHex[byte >> 4];
      printable += kHex[byte & 0xF];
    }
  }
  return printable;
}

// Appends to out without clearing it, so a caller can build a line field by field. The backslash
// itself is doubled, which lets Unescape tell a literal backslash from the start of an escape.
void AppendEscaped(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          out += c;
        } else {
          out += "\\x";
          // The unsigned byte keeps both indexes within 0 to 15: 0xE9 gives 14 and 9, written as
          // "\xE9".
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        }
    }
  }
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(text, out);
  return out;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte >= 0x7F) return std::nullopt;
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has nothing to
    // escape and is refused.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // i stands on the 'x' and the digits are at i + 1 and i + 2. In "\x4" i is 1 and the size
        // 3, so the second digit is absent and the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Leaves i on the second digit; the loop's own increment then moves past it.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace platform::text
