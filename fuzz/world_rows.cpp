// The row readers of the world tables, fed every row of the input at once without the files:
// continents, teams, competitions, groups, standings rows and fixture templates.

#include <span>

#include "foundation/Competicion.h"
#include "foundation/Continente.h"
#include "foundation/Equipo.h"
#include "foundation/Grupo.h"
#include "foundation/Plantilla.h"
#include "fuzz/FuzzWorld.h"
#include "platform/core/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Grupo grupo;
  Plantilla plantilla;
  for (const auto& row : platform::text::SplitTable(fuzz::Text(data, size), "id")) {
    const std::span<const std::string_view> cells(row);
    Continente::FromCells(cells);
    Competicion::FromCells(cells);
    if (auto team = Equipo::FromCells(cells)) {
      for (const std::string_view cell : cells) team->AddGrupo(cell);
    }
    if (auto read = Grupo::FromCells(cells)) grupo = std::move(*read);
    grupo.AddPtosEquipo(cells);
    if (auto jornada = PlantillaPartidos::FromCells(cells))
      plantilla.lPlantilla.push_back(std::move(*jornada));
  }
  grupo.Clasificaciones();
  for (const std::string& team : grupo.lEquipos) grupo.IsClasificado(team);
  for (const PlantillaPartidos& jornada : plantilla.lPlantilla) plantilla.getListJornadas(jornada.nEquipos);
  return 0;
}
