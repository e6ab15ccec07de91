// The campaign as the game starts it: "Calendario.txt" (first part of the input) and the store's
// "Ranking.txt" (second part, absent when the input has none), loaded by the calendar and the store
// together, then what the match screens ask of the calendar and the result of its current match.

#include "season/Calendario.h"

#include "foundation/Data.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "fuzz/FuzzWorld.h"
#include "season/Ranking.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  const auto parts = fuzz::Parts(fuzz::Text(data, size), 2);
  fuzz::WriteSave(Calendario::kSaveFile, parts[0]);
  if (parts.size() > 1) fuzz::WriteSave(Ranking::kSaveFile, parts[1]);
  fuzz::Managers managers;
  managers.Add<PlayerMNG>(brivantix::ManagerStartOrder::PlayerMNG);
  managers.Add<Data>(brivantix::ManagerStartOrder::Data);
  managers.Add<Ranking>(brivantix::ManagerStartOrder::Ranking);
  Calendario& calendario = managers.Add<Calendario>(brivantix::ManagerStartOrder::Calendario);
  managers.Start();
  calendario.Jornada();
  calendario.JornadasTotales();
  calendario.IdEquipoRival();
  calendario.IdCompeticion();
  calendario.IdGrupo();
  calendario.Ronda();
  calendario.TipoEncuentro();
  calendario.IsAmistoso();
  calendario.IsEliminatorio();
  calendario.IsLocal();
  calendario.HasEncuentroIda();
  calendario.EncuentroIda();
  calendario.EquipoLocal();
  calendario.EquipoVisitante();
  calendario.IsNewStage();
  calendario.ListEncuentrosAmistosos();
  if (calendario.Current() && !calendario.GameOver() && !calendario.WinGame()) {
    calendario.SetResultado(1, 0, 0, 0, Encuentro::kTiempoReglamentario);
  }
  return 0;
}
