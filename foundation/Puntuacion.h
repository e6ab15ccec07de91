#pragma once
// One team's standings row in one group. The same twelve-cell line is the save files' row and the
// row of the target tables in "Data_Clasificaciones".

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/SortByCompareTo.h"

class Puntuacion {
 public:
  static constexpr std::size_t kCeldas = 12;

  std::string idGrupo;
  std::string idEquipo;
  int pg = 0;
  int pe = 0;
  int pp = 0;
  int gf = 0;
  int gc = 0;
  bool pass = false;
  // 1 only on the player's own row in the calendar, so a full tie goes his way. Never written to
  // the line: a row read back has 0.
  int ventaja = 0;

  Puntuacion(std::string grupo, std::string equipo);

  // The twelve cells of a standings line or asset row (no save-file key in front). Reads cells 1,
  // 2, 4 to 8 and 11 only: played, difference and points are always recomputed from the counts.
  // nullopt when the line is damaged, and the caller skips it: not exactly twelve cells, an empty
  // group or team id, a count that is not a whole decimal from 0 to save_line::kMaxCount, or a
  // qualified cell other than "True"/"False" (any case). Ids are read without surrounding blanks.
  static std::optional<Puntuacion> FromCells(std::span<const std::string_view> cells);
  // One standings line as ConvertToLineCSV writes it; its line feed may be there or not.
  static std::optional<Puntuacion> FromLineCSV(std::string_view line);

  const std::string& IdGrupo() const { return idGrupo; }
  const std::string& IdEquipo() const { return idEquipo; }
  int PartidosJugados() const;
  int Diferencial() const;
  int Puntos() const;

  int PartidosGanados() const { return pg; }
  void PartidosGanados(int value) { pg = value; }
  int PartidosEmpatados() const { return pe; }
  void PartidosEmpatados(int value) { pe = value; }
  int PartidosPerdidos() const { return pp; }
  void PartidosPerdidos(int value) { pp = value; }
  int GolesFavor() const { return gf; }
  void GolesFavor(int value) { gf = value; }
  int GolesContra() const { return gc; }
  void GolesContra(int value) { gc = value; }
  bool Clasificado() const { return pass; }
  void Clasificado(bool value) { pass = value; }
  int Ventaja() const { return ventaja; }
  void Ventaja(int value) { ventaja = value; }

  // Counts one match: the goals either way, and a win, a draw or a defeat.
  void SumarPartido(int golesFavor, int golesContra);

  // Negative when this row stands above the other: more points, then the larger goal difference,
  // then more goals for, then the larger advantage. A missing row compares as smaller (1).
  int CompareTo(const Puntuacion* other) const;

  // The twelve cells joined by commas, ending with one line feed.
  std::string ConvertToLineCSV() const;

  bool operator==(const Puntuacion&) const = default;
};

// Leader first.
template <class List>
void SortPuntuaciones(List& list) {
  SortByCompareTo(list);
}
