/*
 * Reads fixture templates from table cells and picks out those for one group size. FromCells
 * checks a row completely before returning it, so getListJornadas and its callers get pairings
 * that index from 0.
 */
#include "foundation/Plantilla.h"

#include <algorithm>

#include "platform/core/Text.h"

std::optional<PlantillaPartidos> PlantillaPartidos::FromCells(std::span<const std::string_view> cells) {
  if (cells.size() < 4) return std::nullopt;
  // The size is read first because it bounds the team numbers below.
  const auto equipos = platform::text::ParseIntInRange(cells[0], 2, kMaxEquipos);
  const auto jornada = platform::text::ParseIntInRange(cells[1], 1, kMaxJornada);
  const auto leg = platform::text::ParseIntInRange(cells[2], 0, 1);
  if (!equipos || !jornada || !leg) return std::nullopt;
  PlantillaPartidos p;
  p.nEquipos = *equipos;
  p.jornada = *jornada;
  p.idaVuelta = *leg;
  for (const std::string_view pairing : platform::text::Split(cells[3], ';')) {
    const std::vector<std::string_view> numbers = platform::text::Split(pairing, '-');
    if (numbers.size() != 2) return std::nullopt;
    // A number past the group size would index outside the group's team list.
    const auto home = platform::text::ParseIntInRange(numbers[0], 1, p.nEquipos);
    const auto away = platform::text::ParseIntInRange(numbers[1], 1, p.nEquipos);
    if (!home || !away) return std::nullopt;
    // In a group of 4, "3-1" is stored as {2, 0}.
    p.lPartidos.push_back({*home - 1, *away - 1});
  }
  return p;
}

int PlantillaPartidos::CompareTo(const PlantillaPartidos* other) const {
  if (!other) return 1;
  // The subtraction cannot overflow for rows built by FromCells, whose sizes and matchdays are
  // small and positive.
  if (nEquipos != other->nEquipos) return nEquipos - other->nEquipos;
  return jornada - other->jornada;
}

std::vector<PlantillaPartidos> Plantilla::getListJornadas(int size) const {
  std::vector<PlantillaPartidos> list;
  for (const PlantillaPartidos& p : lPlantilla) {
    if (p.nEquipos == size) list.push_back(p);
  }
  // Sizes are equal here, so the matchday decides; templates that share one keep their order in
  // lPlantilla.
  std::stable_sort(list.begin(), list.end(), [](const PlantillaPartidos& a, const PlantillaPartidos& b) {
    return a.CompareTo(&b) < 0;
  });
  return list;
}
