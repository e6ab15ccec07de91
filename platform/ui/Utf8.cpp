/*
 * Converts between UTF-8 bytes and code points, and upper-cases text by decoding it, mapping
 * single code points and encoding it again. Next is the strict reader underneath Decode, while
 * NextBoundary and CountCodePoints look just at the continuation bits and do not validate. Nothing
 * here keeps state; the caller's position carries the progress.
 */
#include "platform/ui/Utf8.h"

namespace platform::utf8 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

bool IsScalar(char32_t codePoint) {
  return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

}  // namespace

std::optional<char32_t> Next(std::string_view text, std::size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The lowest code point that needs this length. C0 80 decodes to 0, which is below 0x80, so it
  // is refused as overlong.
  char32_t smallest = 0;
  if (lead < 0x80u) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    codePoint = lead & 0x1Fu;
    smallest = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    codePoint = lead & 0x0Fu;
    smallest = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    codePoint = lead & 0x07u;
    smallest = 0x10000;
  } else {
    ++pos;
    return std::nullopt;
  }
  // Subtracting cannot wrap, because pos is known to be below the size here.
  if (text.size() - pos < length) {
    ++pos;
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      ++pos;
      return std::nullopt;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  if (codePoint < smallest || !IsScalar(codePoint)) {
    ++pos;
    return std::nullopt;
  }
  pos += length;
  return codePoint;
}

std::u32string Decode(std::string_view text) {
  std::u32string result;
  // A code point takes at least one byte, so the byte count is an upper bound.
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Next moves pos on even when it fails, which is what ends this loop.
    if (auto codePoint = Next(text, pos)) result.push_back(*codePoint);
  }
  return result;
}

void Append(std::string& out, char32_t codePoint) {
  if (!IsScalar(codePoint)) return;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0u | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80u | (codePoint & 0x3Fu)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0u | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | (codePoint & 0x3Fu)));
  } else {
    out.push_back(static_cast<char>(0xF0u | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80u | ((codePoint >> 12) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | (codePoint & 0x3Fu)));
  }
}

std::string Encode(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t codePoint : text) Append(result, codePoint);
  return result;
}

namespace {

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // Latin-1, not the division sign
  if (c == 0xFF) return 0x178;                                 // ÿ
  // Has to come before the pair rule below, which would turn 0x131 into 0x130, the dotted capital.
  if (c == 0x131) return U'I';                                 // dotless i
  // Latin Extended-A pairs capital and small letters, capital first; the range breaks its
  // even/odd rhythm once, at Ĳ..ň, and ends with ŷ Ÿ Ź..ž.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
  // Capitals are the odd ones in these ranges: 0x13A becomes 0x139.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  // Tested ahead of the Greek range, where subtracting 0x20 would give the unassigned 0x3A2.
  if (c == 0x3C2) return 0x3A3;                   // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;  // Greek
  if (c >= 0x3AC && c <= 0x3AF) {                 // Greek with tonos
    // The accented capitals are not at one fixed distance, hence a table indexed from 0x3AC.
    constexpr char32_t kTonos[] = {0x386, 0x388, 0x389, 0x38A};
    return kTonos[c - 0x3AC];
  }
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

}  // namespace

std::string ToUpper(std::string_view text) {
  std::u32string chars = Decode(text);
  for (char32_t& c : chars) c = UpperOf(c);
  return Encode(chars);
}

std::size_t NextBoundary(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  // Steps once before looking, so a position inside a sequence still advances.
  ++pos;
  while (pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos]))) ++pos;
  return pos;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

}  // namespace platform::utf8
