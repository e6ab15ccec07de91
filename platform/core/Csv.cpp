/*
 * Splits CSV text into rows of fields in one forward pass. Each turn of the loop looks at the
 * character at i, adds to field or closes it through endField and endRow, and moves i on. The
 * flags rowStarted and atFieldStart tell whether a line break closes a row and whether a quote
 * opens a quoted field.
 */
#include "platform/core/Csv.h"

#include <algorithm>

namespace platform::csv {

std::vector<std::vector<std::string>> Parse(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  constexpr std::string_view kFieldEnds = ",\r\n";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool rowStarted = false;  // a line with nothing on it is no row
  bool atFieldStart = true;

  auto endField = [&] {
    row.push_back(std::move(field));
    field.clear();
    atFieldStart = true;
  };
  auto endRow = [&] {
    if (rowStarted) {
      // Closes the last field, which no comma follows. After a trailing comma that field is empty:
      // "a," gives two fields.
      endField();
      rows.push_back(std::move(row));
      row.clear();
    }
    rowStarted = false;
    atFieldStart = true;
  };

  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    const char c = text[i];
    if (c == ',') {
      rowStarted = true;
      endField();
      ++i;
    } else if (c == '\r' || c == '\n') {
      endRow();
      i += (c == '\r' && i + 1 < size && text[i + 1] == '\n') ? 2 : 1;
    } else if (c == '"' && atFieldStart) {
      rowStarted = true;
      atFieldStart = false;
      ++i;
      while (i < size) {
        if (text[i] != '"') {
          // With no further quote, find returns npos; capping it at size takes the rest of the
          // text.
          const std::size_t quote = std::min(text.find('"', i), size);
          field.append(text.substr(i, quote - i));
          i = quote;
        } else if (i + 1 < size && text[i + 1] == '"') {
          field += '"';
          i += 2;
        } else {
          ++i;  // the closing quote
          break;
        }
      }
    } else {
      rowStarted = true;
      atFieldStart = false;
      const std::size_t end = std::min(text.find_first_of(kFieldEnds, i), size);
      field.append(text.substr(i, end - i));
      i = end;
    }
  }
  endRow();
  return rows;
}

}  // namespace platform::csv
