// "Config_PlayerStats", the shipped defaults of a new player's record, as a new career reads them.

#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  const fuzz::ReplacedAsset config("Config_PlayerStats", fuzz::Text(data, size));
  fuzz::Managers managers;
  PlayerMNG& player = managers.Add<PlayerMNG>(brivantix::ManagerStartOrder::PlayerMNG);
  managers.Start();
  player.getExperiencePercent();
  player.UpdateExperience(1);
  player.SaveData();
  return 0;
}
