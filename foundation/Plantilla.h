#pragma once
// The fixture templates: who plays whom on each matchday of an all-play-all group, by the teams'
// places in the group's team list.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct TuplaPartido {
  int EquipoLocal = 0;
  int EquipoVisit = 0;

  bool operator==(const TuplaPartido&) const = default;
};

class PlantillaPartidos {
 public:
  // Far past the ten teams and eighteen matchdays of the largest group, and small enough that a
  // stage's matchdays, counted on from the last one played, stay far from the int limit.
  static constexpr int kMaxEquipos = 100;
  static constexpr int kMaxJornada = 1000;

  int nEquipos = 0;
  int jornada = 0;
  int idaVuelta = 0;  // 0 first leg, 1 return leg
  std::vector<TuplaPartido> lPartidos;

  // Cells: size, matchday, leg, pairings "h-a;h-a" numbered from 1 (stored from 0). nullopt (the
  // row is skipped) when a cell is missing or a number does not read, the size is outside 2 to
  // kMaxEquipos, the matchday outside 1 to kMaxJornada, or a team number outside 1 to the size.
  static std::optional<PlantillaPartidos> FromCells(std::span<const std::string_view> cells);

  int NumEquipos() const { return nEquipos; }
  int Jornada() const { return jornada; }
  bool IsIda() const { return idaVuelta == 0; }
  bool IsVuelta() const { return idaVuelta == 1; }
  const std::vector<TuplaPartido>& ListPartidosJornada() const { return lPartidos; }

  // A missing other sorts first; otherwise by size, then matchday.
  int CompareTo(const PlantillaPartidos* other) const;
};

class Plantilla {
 public:
  std::vector<PlantillaPartidos> lPlantilla;

  // A new list of the templates for groups of `size`, by matchday.
  std::vector<PlantillaPartidos> getListJornadas(int size) const;
};
