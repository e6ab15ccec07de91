// The text table ("Localization.csv") as the game loads it, then every key its rows name looked up
// in every language, with and without placeholders.

#include "platform/storage/Localization.h"

#include <string>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "platform/core/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Text(data, size);
  platform::Localization texts;
  if (!texts.LoadTable(input)) return 0;
  std::vector<std::string> keys{"missing"};
  for (const auto& row : platform::csv::Parse(input)) {
    for (const std::string& cell : row) keys.push_back(cell);
  }
  for (const std::string_view language : platform::Localization::kLanguages) {
    fuzz::Require(texts.SetLanguage(language), "every language of the game can be chosen");
    for (const std::string& key : keys) {
      texts.Get(key);
      texts.Get(key, {{"$amount", "12"}, {"$amountMax", "$amount"}, {"$name", key}});
    }
  }
  return 0;
}
