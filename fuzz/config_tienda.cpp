// "Config_Tienda", the shop's catalogue, as the shop reads it when it starts and reprices it by level.

#include "career/PatrocinadoresMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "fuzz/FuzzWorld.h"
#include "shop/Tienda.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  // Declared before the managers, so it is destroyed after them and the replaced catalogue stays
  // installed through their last frame.
  const fuzz::ReplacedAsset catalogue("Config_Tienda", fuzz::Text(data, size));
  fuzz::Managers managers;
  Tienda& tienda = managers.Add<Tienda>(brivantix::ManagerStartOrder::Tienda);
  PlayerMNG& player = managers.Add<PlayerMNG>(brivantix::ManagerStartOrder::PlayerMNG);
  managers.Add<PatrocinadoresMNG>(brivantix::ManagerStartOrder::OtherManagers);
  managers.Start();
  // Each pass reprices the same loaded catalogue, so the prices for level 3 are worked out on a
  // shop already repriced for level 2.
  for (int level : {2, 3, PlayerMNG::kMaxLevel}) {
    player.SetTestingLevel(level);
    tienda.UpdatePreciosBebidas();
  }
  for (const auto& [key, lujo] : tienda.getLujo()) lujo.CosteReparacion();
  return 0;
}
