// The text helpers that read what comes from outside: numbers, marks, colours and dates of save
// files and tables, the splits that cut them into cells, and the log's safe copy of any text. What
// reads must read back the same from what the game would write in its place.

#include "platform/core/Text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "platform/core/ClockText.h"

namespace {

namespace text = platform::text;
namespace clocktext = platform::clocktext;
using fuzz::Require;

// Compares the bytes instead of using ==, which would fail a NaN that reads back unchanged and
// would let -0.0 pass for 0.0.
template <class Number>
bool SameBits(Number a, Number b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Offers one cell to each parser in turn; a parser that refuses it is skipped, so only accepted
// values have to survive the trip through their formatter. An empty second read compares unequal
// to the first and fails the check.
void ReadValue(std::string_view cell) {
  if (const auto value = text::ParseInt(cell)) {
    Require(text::ParseInt(text::FormatInt(*value)) == value, "an int reads back");
  }
  if (const auto value = text::ParseInt64(cell)) {
    Require(text::ParseInt64(text::FormatInt(*value)) == value, "a 64-bit int reads back");
  }
  if (const auto value = text::ParseFloat(cell)) {
    const auto again = text::ParseFloat(text::FormatFloat(*value));
    // The second read is tested before it is dereferenced, so a refusal fails the check instead of
    // reading an empty optional.
    Require(again && SameBits(*again, *value), "a float reads back to the same bits");
  }
  if (const auto value = text::ParseDouble(cell)) {
    const auto again = text::ParseDouble(text::FormatDouble(*value));
    Require(again && SameBits(*again, *value), "a double reads back to the same bits");
  }
  if (const auto value = text::ParseBool(cell)) {
    Require(text::ParseBool(text::FormatBool(*value)) == value, "a mark reads back");
  }
  if (const auto value = text::ParseHexColor(cell)) {
    Require(text::ParseHexColor(text::FormatHexColor(*value)) == value, "a colour reads back");
  }
  if (const auto value = clocktext::ParseIso(cell)) {
    Require(clocktext::ParseIso(clocktext::FormatUtcIso(*value)) == value, "an ISO date reads back");
  }
  for (const std::string_view pattern :
       {"yyyy-MM-ddTHH:mm:ss.fff", "yyyy-MM-ddTHH:mm:ss.fffZ", "MM/dd/yyyy HH:mm:ss"}) {
    if (const auto value = clocktext::ParsePattern(cell, pattern)) {
      Require(clocktext::ParsePattern(clocktext::FormatPattern(*value, pattern), pattern) == value,
              "a patterned date reads back");
    }
  }
  const std::string_view trimmed = text::Trim(cell);
  // An empty result may point anywhere, so only a non-empty one has its two ends compared with
  // those of the cell.
  Require(trimmed.empty() ||
              (trimmed.data() >= cell.data() && trimmed.data() + trimmed.size() <= cell.data() + cell.size()),
          "a trimmed cell lies inside the cell");
  const std::string lower = text::ToLower(cell);
  Require(lower.size() == cell.size() && text::EqualsIgnoreCase(lower, cell), "lower case keeps the text");
}

void RequirePrintable(std::string_view whole, std::size_t maxBytes) {
  const std::string shown = text::Printable(whole, maxBytes);
  // Each byte kept takes at most four characters, as \xHH.
  Require(shown.size() <= 4 * maxBytes + 3, "a log copy is cut to its length");
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned they fail the second.
  for (const char c : shown) Require(c >= 0x20 && c < 0x7F, "a log copy is printable ASCII");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Text(data, size);
  ReadValue(input);
  for (const auto& row : text::SplitTable(input, "id")) {
    for (const std::string_view cell : row) ReadValue(cell);
  }
  const std::vector<std::string_view> pieces = text::Split(input, ',');
  // Two commas must give three pieces, and an input without commas one. That guarantee is what
  // lets pieces.front() be called below even on empty input.
  Require(pieces.size() == static_cast<std::size_t>(std::count(input.begin(), input.end(), ',')) + 1,
          "a split keeps every piece");
  for (const std::string_view row : text::SplitRows(input)) {
    Require(!row.empty() && row.find_first_of("\r\n") == std::string_view::npos, "rows are whole lines");
  }
  RequirePrintable(input, 256);
  // The small limit makes even short inputs reach the cut.
  RequirePrintable(input, 7);
  // Both words come from the input itself, so the search text often occurs in it; it is empty when
  // the input is empty or starts with a comma.
  const std::string_view from = pieces.front().substr(0, 8);
  const std::string_view to = pieces.size() > 1 ? pieces[1].substr(0, 8) : std::string_view{};
  text::ReplaceAll(std::string(input), from, to);
  // The keys overlap on purpose of the test: "$amount" is a prefix of "$amountMax", and the third
  // key may be empty or equal to another. The result is dropped, as only the call itself is
  // exercised.
  const text::Replacement replacements[] = {{"$amount", to}, {"$amountMax", from}, {from, "$amount"}};
  text::ReplaceTokens(input, replacements);
  return 0;
}
