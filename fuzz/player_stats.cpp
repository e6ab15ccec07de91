// "PlayerStats.txt" as the player's record loads it when the game starts, then the changes a first
// match makes to it.

#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  fuzz::WriteSave(PlayerMNG::kSaveFile, fuzz::Text(data, size));
  fuzz::Managers managers;
  PlayerMNG& player = managers.Add<PlayerMNG>(brivantix::ManagerStartOrder::PlayerMNG);
  managers.Start();
  player.getExperiencePercent();
  player.getCategoriaString();
  player.getSueldo();
  player.getBonoGol();
  player.UpdateExperience(player.getBonoGol());
  player.UpdateCoins(player.getSueldo());
  player.AutoUpdateEnergy(-10.0f);
  return 0;
}
