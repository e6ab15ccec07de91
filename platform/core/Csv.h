#pragma once
// Comma-separated tables as spreadsheets export them (RFC 4180), for the game's shipped tables.
//
// Fields are split on commas; a field that starts with a double quote may hold commas, line breaks
// and doubled quotes (""). Rows end with CRLF, LF or CR; a final line break is optional and empty
// lines are skipped. A UTF-8 byte-order mark at the very start is dropped. Fields are kept byte for
// byte (no trimming, no encoding checks). Rows keep the number of fields they have.
//
// Malformed input never fails, it reads as follows:
// - a quote inside an unquoted field is an ordinary character: a"b -> a"b;
// - text after a closing quote joins the field: "ab"c,d -> abc | d;
// - an unterminated quoted field takes the rest of the text, line breaks included;
// - any other byte (NUL, control bytes, invalid UTF-8) is kept as it is.

#include <string>
#include <string_view>
#include <vector>

namespace platform::csv {

std::vector<std::vector<std::string>> Parse(std::string_view text);

}  // namespace platform::csv
