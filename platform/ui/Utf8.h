#pragma once
// UTF-8 reading and writing for text that comes from outside (typed text, text tables): a broken
// sequence never stops the reader, it is skipped one byte at a time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The code point starting at `pos`, moving `pos` past it. A byte that starts no valid sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short) gives nullopt and
// moves `pos` on by one.
std::optional<char32_t> Next(std::string_view text, std::size_t& pos);

// Every valid code point; broken bytes are dropped.
std::u32string Decode(std::string_view text);

// Code points that are not Unicode scalar values are left out.
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view text);

// Where the code point after the one at `pos` starts (the text size at the end).
std::size_t NextBoundary(std::string_view text, std::size_t pos);

// Upper case without a locale, for the scripts the game's names use: Latin (accented letters and
// Latin Extended-A included; "ß" stays, "ı" and "i" become "I"), Greek and Cyrillic. Anything
// else is kept as it is; broken bytes are dropped.
std::string ToUpper(std::string_view text);

// Counted by lead bytes: quick enough for measuring, and stray continuation bytes add nothing.
std::size_t CountCodePoints(std::string_view text);

}  // namespace platform::utf8
