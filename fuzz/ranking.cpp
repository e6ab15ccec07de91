// "Ranking.txt" as the competition store loads it when the game starts, then what the season
// screens ask of it and the simulation of every matchday it holds.

#include "season/Ranking.h"

#include <set>

#include "foundation/Data.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  fuzz::WriteSave(Ranking::kSaveFile, fuzz::Text(data, size));
  fuzz::Managers managers;
  managers.Add<PlayerMNG>(brivantix::ManagerStartOrder::PlayerMNG);
  managers.Add<Data>(brivantix::ManagerStartOrder::Data);
  Ranking& ranking = managers.Add<Ranking>(brivantix::ManagerStartOrder::Ranking);
  managers.Start();
  std::set<int> matchdays;
  for (const Encuentro& e : ranking.lEncuentros) {
    matchdays.insert(e.iJornada);
    ranking.getIndexPuntuaciones(e.sGrupo, e.sEquipoLocal);
  }
  for (const std::string& grupo : ranking.ListGrupos()) {
    ranking.ListPuntuaciones(grupo);
    ranking.ListEncuentrosGrupo(grupo);
    ranking.PartidoEliminatorio(grupo);
  }
  {
    Ranking::SaveBatch batch(ranking);
    for (const int matchday : matchdays) ranking.JugarJornada(matchday);
  }
  return 0;
}
