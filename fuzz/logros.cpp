// The achievements: their definitions ("Data_Logros", first part of the input) and the player's
// progress ("LogrosSaveDataNew.txt", second part), as the game starts them, then one stage of each
// and the coin achievements a balance counts towards.

#include "foundation/ManagerStartOrder.h"
#include "fuzz/FuzzWorld.h"
#include "season/LogrosMNG.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  const auto parts = fuzz::Parts(fuzz::Text(data, size), 2);
  const fuzz::ReplacedAsset definitions("Data_Logros", parts[0]);
  if (parts.size() > 1) fuzz::WriteSave(LogrosMNG::kSaveFile, parts[1]);
  fuzz::Managers managers;
  auto& logros = managers.Add<LogrosMNG>(brivantix::ManagerStartOrder::OtherManagers);
  managers.Start();
  std::vector<std::pair<int, int>> stages;
  for (const auto& [id, logro] : logros.dLogros) {
    logros.CheckCompletado(id);
    stages.emplace_back(id, 1000);
  }
  for (const auto& [id, count] : stages) logros.SumarEtapa(id);
  logros.SumarEtapas(stages);
  return 0;
}
