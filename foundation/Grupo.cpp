/*
 * Reads a group's row and then gathers its teams' standings rows. FromCells yields a group without
 * teams; AddPtosEquipo fills the team list and the keyed table together, and the queries answer
 * from the table.
 */
#include "foundation/Grupo.h"

#include "foundation/Competicion.h"
#include "platform/core/Text.h"

std::optional<Grupo> Grupo::FromCells(std::span<const std::string_view> cells) {
  if (cells.size() < 6 || cells[0].empty()) return std::nullopt;
  const auto ronda = platform::text::ParseIntInRange(cells[3], 1, Competicion::kMaxRondas);
  const auto equipos = platform::text::ParseInt(cells[4]);
  const auto toPass = platform::text::ParseInt(cells[5]);
  if (!ronda || !equipos || !toPass) return std::nullopt;
  Grupo g;
  g.id = std::string(cells[0]);
  g.name = std::string(cells[1]);
  g.competicion = std::string(cells[2]);
  g.nRonda = *ronda;
  g.nEquipos = *equipos;
  g.nToPass = *toPass;
  return g;
}

std::vector<Puntuacion> Grupo::Clasificaciones() const {
  std::vector<Puntuacion> rows;
  rows.reserve(dPuntuacionEquipos.size());
  // Sorting works on copies, so the table keeps its own order and callers may change the result
  // freely.
  for (const auto& [team, row] : dPuntuacionEquipos) rows.push_back(row);
  SortPuntuaciones(rows);
  return rows;
}

const Puntuacion* Grupo::Clasificacion(std::string_view idEquipo) const {
  return dPuntuacionEquipos.Find(idEquipo);
}

bool Grupo::IsClasificado(std::string_view idEquipo) const {
  const Puntuacion* row = Clasificacion(idEquipo);
  // A team without a row here counts as not qualified.
  return row && row->Clasificado();
}

bool Grupo::HasEquipo(std::string_view idEquipo) const { return dPuntuacionEquipos.Contains(idEquipo); }

bool Grupo::AddPtosEquipo(std::span<const std::string_view> cells) {
  std::optional<Puntuacion> row = Puntuacion::FromCells(cells);
  // Both checks come before either container changes, which keeps lEquipos and dPuntuacionEquipos
  // listing the same teams.
  if (!row || HasEquipo(row->IdEquipo())) return false;
  // Copied out first because the row is moved into the table below.
  std::string team = row->IdEquipo();
  lEquipos.push_back(team);
  dPuntuacionEquipos.Add(std::move(team), std::move(*row));
  return true;
}
