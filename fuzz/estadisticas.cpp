// "Estadisticas.txt" as the career statistics load it, then one play of each kind and a rating,
// which add to what was loaded.

#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "fuzz/FuzzWorld.h"
#include "season/EstadisticasJugadorMNG.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  fuzz::WriteSave(EstadisticasJugadorMNG::kSaveFile, fuzz::Text(data, size));
  fuzz::Managers managers;
  managers.Add<PlayerMNG>(brivantix::ManagerStartOrder::PlayerMNG);
  auto& stats = managers.Add<EstadisticasJugadorMNG>(brivantix::ManagerStartOrder::OtherManagers);
  managers.Start();
  for (int kind = static_cast<int>(TipoJugada::Pase); kind <= static_cast<int>(TipoJugada::FalloTiro);
       ++kind) {
    stats.AgregarJugada(static_cast<TipoJugada>(kind), 20.0f, false);
  }
  stats.AgregarCalificacion(7.5f);
  stats.SaveData();
  return 0;
}
