/*
 * Turns fixtures into comma-separated save lines and back, and gives the score sums and matchday
 * order that other code works with. Reading runs from FromLineCSV, which cuts the line into cells,
 * to FromCells, which checks all of them before it builds an object, so a damaged line never
 * yields a half-filled fixture. ConvertToLineCSV writes the cells in the same order that FromCells
 * reads them by index, so the two must change together.
 */
#include "season/Encuentro.h"

#include <limits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "season/SaveLine.h"

namespace {

using platform::math::Saturate;
using platform::math::SaturatingAdd;
using save_line::ParseCount;
using save_line::StripLineEnd;

}  // namespace

Encuentro::Encuentro(int jornada, std::string equipoLocal, std::string equipoVisit, int tipo,
                     std::string competicion, std::string grupo)
    : iJornada(jornada),
      sEquipoLocal(std::move(equipoLocal)),
      sEquipoVisit(std::move(equipoVisit)),
      iTipo(tipo),
      sCompeticion(std::move(competicion)),
      sGrupo(std::move(grupo)) {}

std::optional<Encuentro> Encuentro::FromCells(std::span<const std::string_view> cells) {
  using platform::text::Trim;
  // This test comes first because the fixed indexes 0 to 11 below rely on it.
  if (cells.size() != kCeldas) return std::nullopt;
  const auto jornada = ParseCount(cells[0]);
  const std::string_view local = Trim(cells[1]);
  const std::string_view visit = Trim(cells[2]);
  const auto golesLocal = ParseCount(cells[3]);
  const auto golesVisit = ParseCount(cells[4]);
  const auto penaltisLocal = ParseCount(cells[5]);
  const auto penaltisVisit = ParseCount(cells[6]);
  const auto jugado = platform::text::ParseBool(cells[7]);
  const auto resolucion = platform::text::ParseInt(cells[8]);
  const auto tipo = platform::text::ParseInt(cells[9]);
  const std::string_view competicion = Trim(cells[10]);
  const std::string_view grupo = Trim(cells[11]);
  // The group is the one id left out of this test, so a fixture with an empty group is accepted.
  if (!jornada || local.empty() || visit.empty() || !golesLocal || !golesVisit || !penaltisLocal ||
      !penaltisVisit || !jugado || !resolucion || !tipo || competicion.empty()) {
    return std::nullopt;
  }
  // The accepted values 1, 2 and 4 have a gap, so each is compared by itself; a range test would
  // let 3 through.
  if (*resolucion != kTiempoReglamentario && *resolucion != kProrroga && *resolucion != kGlobal) {
    return std::nullopt;
  }
  if (*tipo < kAmistoso || *tipo > kVuelta) return std::nullopt;

  Encuentro encuentro(*jornada, std::string(local), std::string(visit), *tipo, std::string(competicion),
                      std::string(grupo));
  // The constructor takes only what is known before kick-off, so the result cells are copied in
  // afterwards.
  encuentro.iGolesLocal = *golesLocal;
  encuentro.iGolesVisit = *golesVisit;
  encuentro.iPenaltisLocal = *penaltisLocal;
  encuentro.iPenaltisVisit = *penaltisVisit;
  encuentro.bJugado = *jugado;
  encuentro.iResolucion = *resolucion;
  return encuentro;
}

std::optional<Encuentro> Encuentro::FromLineCSV(std::string_view line) {
  // The cells are views, so the text behind the line must stay alive until FromCells has copied
  // the ids into strings.
  const auto cells = platform::text::Split(StripLineEnd(line), ',');
  return FromCells(cells);
}

// A 1-1 draw settled 4-3 on penalties gives 5 here and 4 for the visitors. The sum saturates
// instead of overflowing.
int Encuentro::ScoreLocal() const { return SaturatingAdd(iGolesLocal, iPenaltisLocal); }

int Encuentro::ScoreVisit() const { return SaturatingAdd(iGolesVisit, iPenaltisVisit); }

int Encuentro::CompareTo(const Encuentro* other) const {
  if (!other) return 1;
  // The subtraction is done in long long because the difference of two ints may not fit in an int.
  // Matchday 3 against matchday 5 gives -2, so the earlier one sorts first.
  return Saturate(static_cast<long long>(iJornada) - other->iJornada);
}

// Ids are written as they are, without quoting, so they must hold no comma: one more cell would
// make FromCells refuse the line.
std::string Encuentro::ConvertToLineCSV() const {
  using platform::text::FormatInt;
  std::string line;
  line += FormatInt(iJornada) + ",";
  line += sEquipoLocal + ",";
  line += sEquipoVisit + ",";
  line += FormatInt(iGolesLocal) + ",";
  line += FormatInt(iGolesVisit) + ",";
  line += FormatInt(iPenaltisLocal) + ",";
  line += FormatInt(iPenaltisVisit) + ",";
  line += platform::text::FormatBool(bJugado) + ",";
  line += FormatInt(iResolucion) + ",";
  line += FormatInt(iTipo) + ",";
  line += sCompeticion + ",";
  line += sGrupo + "\n";
  return line;
}
