// One table of the world (BRIVANTIX_FUZZ_TABLE) replaced by the input and the others as shipped,
// loaded as the game starts, then everything the game asks of the world.

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  const fuzz::ReplacedAsset table(BRIVANTIX_FUZZ_TABLE, fuzz::Text(data, size));
  fuzz::StartAndQueryWorld();
  return 0;
}
