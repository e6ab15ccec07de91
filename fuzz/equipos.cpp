// "Equipos.txt", the saved display mapping (first part of the input), over the fresh draw the world
// makes when it starts; with a player's record ("PlayerStats.txt", second part) the player's team
// shows only itself.

#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  const auto parts = fuzz::Parts(fuzz::Text(data, size), 2);
  fuzz::WriteSave(Data::kEquiposFile, parts[0]);
  if (parts.size() > 1) fuzz::WriteSave(PlayerMNG::kSaveFile, parts[1]);
  fuzz::StartAndQueryWorld();
  return 0;
}
