/*
 * Keeps one team's row in a group table: adds match results, orders rows and converts them to and
 * from a text line. The counts are the source, and matches played, goal difference and points are
 * worked out from them on request. Sums are taken in long long and saturated, so extreme counts do
 * not wrap.
 */
#include "foundation/Puntuacion.h"

#include <limits>
#include <utility>

#include "foundation/SaveCells.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"

namespace {

using platform::math::Saturate;
using platform::math::SaturatingAdd;
using save_line::ParseCount;
using save_line::StripLineEnd;

int Sign(long long value) { return (value > 0) - (value < 0); }

}  // namespace

Puntuacion::Puntuacion(std::string grupo, std::string equipo)
    : idGrupo(std::move(grupo)), idEquipo(std::move(equipo)) {}

std::optional<Puntuacion> Puntuacion::FromCells(std::span<const std::string_view> cells) {
  using platform::text::Trim;
  if (cells.size() != kCeldas) return std::nullopt;
  const std::string_view grupo = Trim(cells[1]);
  const std::string_view equipo = Trim(cells[2]);
  // The cells for matches played, goal difference and points are skipped, as they follow from
  // these counts.
  const auto ganados = ParseCount(cells[4]);
  const auto empatados = ParseCount(cells[5]);
  const auto perdidos = ParseCount(cells[6]);
  const auto favor = ParseCount(cells[7]);
  const auto contra = ParseCount(cells[8]);
  const auto clasificado = platform::text::ParseBool(cells[11]);
  if (grupo.empty() || equipo.empty() || !ganados || !empatados || !perdidos || !favor || !contra ||
      !clasificado) {
    return std::nullopt;
  }
  Puntuacion puntuacion{std::string(grupo), std::string(equipo)};
  puntuacion.pg = *ganados;
  puntuacion.pe = *empatados;
  puntuacion.pp = *perdidos;
  puntuacion.gf = *favor;
  puntuacion.gc = *contra;
  puntuacion.pass = *clasificado;
  return puntuacion;
}

std::optional<Puntuacion> Puntuacion::FromLineCSV(std::string_view line) {
  // The line end is removed first, since it would otherwise cling to the last cell, the qualified
  // flag.
  const auto cells = platform::text::Split(StripLineEnd(line), ',');
  return FromCells(cells);
}

int Puntuacion::PartidosJugados() const { return Saturate(static_cast<long long>(pg) + pe + pp); }

int Puntuacion::Diferencial() const { return Saturate(static_cast<long long>(gf) - gc); }

// Three wins and a draw make 10.
int Puntuacion::Puntos() const { return Saturate(3LL * pg + pe); }

void Puntuacion::SumarPartido(int golesFavor, int golesContra) {
  gf = SaturatingAdd(gf, golesFavor);
  gc = SaturatingAdd(gc, golesContra);
  // Exactly one of the three counts goes up, so PartidosJugados grows by one with each match until
  // a limit is reached.
  int& count = golesFavor == golesContra ? pe : golesFavor > golesContra ? pg : pp;
  count = SaturatingAdd(count, 1);
}

int Puntuacion::CompareTo(const Puntuacion* other) const {
  if (!other) return 1;
  // Descending on every key: the other's value minus this one's. Keys are taken unsaturated so
  // extreme counts still order correctly.
  const long long keys[][2] = {
      {3LL * pg + pe, 3LL * other->pg + other->pe},
      {static_cast<long long>(gf) - gc, static_cast<long long>(other->gf) - other->gc},
      {gf, other->gf},
      {ventaja, other->ventaja},
  };
  for (const auto& [mine, theirs] : keys) {
    // The better row sorts first: 10 points against 7 gives Sign(7 - 10), which is -1. Later keys
    // matter when the earlier ones tie.
    if (mine != theirs) return Sign(theirs - mine);
  }
  return 0;
}

// The cell order must match the indexes FromCells uses. ventaja is not written, so a row read back
// does not carry it.
std::string Puntuacion::ConvertToLineCSV() const {
  using platform::text::FormatInt;
  std::string line;
  line += idGrupo + "_" + idEquipo + ",";
  line += idGrupo + ",";
  line += idEquipo + ",";
  line += FormatInt(PartidosJugados()) + ",";
  line += FormatInt(pg) + ",";
  line += FormatInt(pe) + ",";
  line += FormatInt(pp) + ",";
  line += FormatInt(gf) + ",";
  line += FormatInt(gc) + ",";
  line += FormatInt(Diferencial()) + ",";
  line += FormatInt(Puntos()) + ",";
  line += platform::text::FormatBool(pass) + "\n";
  return line;
}
