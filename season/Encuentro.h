#pragma once
// One fixture of the season: two teams on one matchday of a group, its score and how it was
// decided. The store and the calendar each keep their own copy and record every result in both.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/SortByCompareTo.h"

class Encuentro {
 public:
  // iTipo
  static constexpr int kAmistoso = 0;
  static constexpr int kPartidoUnico = 1;
  static constexpr int kIda = 2;
  static constexpr int kVuelta = 3;
  // iResolucion
  static constexpr int kTiempoReglamentario = 1;
  static constexpr int kProrroga = 2;
  static constexpr int kGlobal = 4;

  static constexpr std::size_t kCeldas = 12;

  int iJornada = 0;
  std::string sEquipoLocal;
  std::string sEquipoVisit;
  int iGolesLocal = 0;
  int iGolesVisit = 0;
  int iPenaltisLocal = 0;
  int iPenaltisVisit = 0;
  bool bJugado = false;
  int iResolucion = kTiempoReglamentario;
  int iTipo = kPartidoUnico;
  std::string sCompeticion;
  std::string sGrupo;

  Encuentro(int jornada, std::string equipoLocal, std::string equipoVisit, int tipo, std::string competicion,
            std::string grupo);

  // The twelve cells of a fixture line, in line order (no save-file key in front). nullopt when the
  // line is damaged, and the caller skips it: not exactly twelve cells, an empty team or
  // competition id, a number that is not a whole decimal, a matchday, goal or penalty count
  // outside 0 to save_line::kMaxCount, a type outside 0-3, a resolution other than 1, 2 or 4, or a
  // played cell other than "True"/"False" (any case). Ids are read without surrounding blanks, so a
  // CRLF file reads the same.
  static std::optional<Encuentro> FromCells(std::span<const std::string_view> cells);
  // One fixture line as ConvertToLineCSV writes it; its line feed may be there or not.
  static std::optional<Encuentro> FromLineCSV(std::string_view line);

  int Jornada() const { return iJornada; }
  const std::string& EquipoLocal() const { return sEquipoLocal; }
  const std::string& EquipoVisit() const { return sEquipoVisit; }
  int Tipo() const { return iTipo; }
  const std::string& Competicion() const { return sCompeticion; }
  const std::string& Grupo() const { return sGrupo; }

  int GolesLocal() const { return iGolesLocal; }
  void GolesLocal(int value) { iGolesLocal = value; }
  int GolesVisit() const { return iGolesVisit; }
  void GolesVisit(int value) { iGolesVisit = value; }
  int PenaltisLocal() const { return iPenaltisLocal; }
  void PenaltisLocal(int value) { iPenaltisLocal = value; }
  int PenaltisVisit() const { return iPenaltisVisit; }
  void PenaltisVisit(int value) { iPenaltisVisit = value; }
  bool IsJugado() const { return bJugado; }
  void IsJugado(bool value) { bJugado = value; }
  int Resolucion() const { return iResolucion; }
  void Resolucion(int value) { iResolucion = value; }

  // Goals plus shoot-out goals: what decides the winner, the standings goals and the shown score.
  int ScoreLocal() const;
  int ScoreVisit() const;

  // This matchday minus the other's; a missing fixture compares as smaller (1).
  int CompareTo(const Encuentro* other) const;

  // The twelve cells joined by commas, ending with one line feed.
  std::string ConvertToLineCSV() const;

  bool operator==(const Encuentro&) const = default;
};

// Ascending matchday.
template <class List>
void SortEncuentros(List& list) {
  SortByCompareTo(list);
}
