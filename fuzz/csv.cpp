// A comma-separated table as the shipped tables are read.

#include "platform/core/Csv.h"

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& row : platform::csv::Parse(fuzz::Text(data, size))) {
    fuzz::Require(!row.empty(), "a row has at least one field");
  }
  return 0;
}
