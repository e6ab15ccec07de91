/*
 * Keeps the career totals, bests, average rating and six play-style counters in memory and
 * rewrites them as one line of text after a reported play or rating. Loading checks the whole line
 * before it touches a field. Reader and writer share one fixed order of cells, so a change to
 * either needs the same change in the other. A play moves its counters first, then the profile
 * text is derived from them, then the line is saved. The plain setters in the header do neither of
 * the last two steps, so their callers run SaveData and, after changing a style counter,
 * SetTipoJugador.
 */
#include "season/EstadisticasJugadorMNG.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace text = platform::text;

namespace {

// The deepest a lowering can take a counter below MinJugadas (d is 2 or 3).
constexpr int kMaxBajada = 3;

// Reads the average rating as well as the two distances, so the average too must be finite and 0
// or more to load.
std::optional<float> ParseDistance(std::string_view cell) {
  const auto value = text::ParseFloat(text::Trim(cell));
  if (!value || !std::isfinite(*value) || *value < 0.0f) return std::nullopt;
  return value;
}

// An infinite distance would be saved as a value the next load refuses, losing the whole line.
float Longest(float best, float distance) {
  // With 22.5 held, a distance of 30 gives 30, while NaN or infinity leaves 22.5.
  return std::isfinite(distance) ? std::max(best, distance) : best;
}

// A total at the largest int stays there instead of wrapping to a negative, which ParseTotal would
// refuse at the next load.
int Plus1(int value) { return platform::math::SaturatingAdd(value, 1); }

// Career totals saturate as they grow, so any whole number of 0 or more reads.
std::optional<int> ParseTotal(std::string_view cell) {
  return platform::text::ParseIntInRange(text::Trim(cell), 0, std::numeric_limits<int>::max());
}

}  // namespace

void EstadisticasJugadorMNG::OnWake() {
  platform::StaticInstance<EstadisticasJugadorMNG>::Publish(*this);
  // The handle stays empty when the object carries no PlayerMNG; AgregarJugada then uses the
  // smaller lowering.
  playerMNG = GetGameObject().GetComponent<PlayerMNG>();
}

void EstadisticasJugadorMNG::OnStart() { LoadData(); }

void EstadisticasJugadorMNG::SetDefaults() {
  iGoles = iPases = iAsistencias = iHattricks = iPartidos = iFiguraPartido = 0;
  iMundialesGanados = iMundialesJugados = 0;
  MejorGol = MejorPase = MediaCalificaciones = mediaExacta_ = 0.0f;
  iTotaCalificaciones = 0;
  iPasesCortos = iPasesLargos = iRemates = iRematesLejanos = iRematesCabeza = iCentros = 0;
}

bool EstadisticasJugadorMNG::ReadLine(std::string_view content) {
  const std::vector<std::string_view> cells = text::Split(content, ',');
  // A line from SaveData splits into 19 cells, the last one just the line break, which trims to
  // nothing.
  if (cells.size() < kValoresFichero) return false;
  // More values than the line holds means something shifted them (a decimal comma, a joined line).
  for (std::size_t i = kValoresFichero; i < cells.size(); ++i) {
    if (!text::Trim(cells[i]).empty()) return false;
  }
  // Everything is parsed into locals first, so a bad cell further on returns false with no field
  // changed.
  std::array<int, 6> counters{};
  for (std::size_t i = 0; i < counters.size(); ++i) {
    const auto value = text::ParseInt(text::Trim(cells[i]));
    // No play takes a counter outside these bounds.
    if (!value || *value < MinJugadas - kMaxBajada || *value > MaxJugadas) return false;
    counters[i] = *value;
  }
  std::array<int, 8> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto value = ParseTotal(cells[6 + i]);
    if (!value) return false;
    counts[i] = *value;
  }
  const auto mejorGol = ParseDistance(cells[14]);
  const auto mejorPase = ParseDistance(cells[15]);
  const auto media = ParseDistance(cells[16]);
  const auto total = ParseTotal(cells[17]);
  if (!mejorGol || !mejorPase || !media || !total) return false;

  iPasesCortos = counters[0];
  iPasesLargos = counters[1];
  iRemates = counters[2];
  iRematesLejanos = counters[3];
  iRematesCabeza = counters[4];
  iCentros = counters[5];
  iGoles = counts[0];
  iPases = counts[1];
  iAsistencias = counts[2];
  iHattricks = counts[3];
  iPartidos = counts[4];
  iFiguraPartido = counts[5];
  iMundialesGanados = counts[6];
  iMundialesJugados = counts[7];
  MejorGol = *mejorGol;
  MejorPase = *mejorPase;
  mediaExacta_ = *media;
  // The cell holds the unrounded average. The shown one is rounded exactly as MediaExacta rounds
  // it to compare, so a loaded average is not mistaken for a direct write.
  MediaCalificaciones = platform::math::RoundHalfEven(*media, 1);
  iTotaCalificaciones = *total;
  return true;
}

void EstadisticasJugadorMNG::LoadData() {
  // Only the style counters go back to 0 here. With a missing, empty or unreadable file the totals
  // keep what memory held, which is why ResetData calls SetDefaults first.
  iPasesCortos = iPasesLargos = iRemates = iRematesLejanos = iRematesCabeza = iCentros = 0;
  auto& folder = platform::DataFolder::Current();
  if (!folder.Exists(kSaveFile)) {
    if (!folder.CreateEmpty(kSaveFile))
      Debugger::LogError(DebugTags::STADISTIC, "Estadisticas.txt could not be created");
  } else if (const auto content = folder.Read(kSaveFile); !content) {
    Debugger::LogWarning(DebugTags::STADISTIC, "Estadisticas.txt could not be read");
  } else if (!text::Trim(*content).empty() && !ReadLine(*content)) {
    // A shifted or torn line would put values in the wrong places: none of it is trusted.
    Debugger::LogWarning(
        DebugTags::STADISTIC,
        "Estadisticas.txt is damaged, the career statistics start again: " + text::Printable(*content));
    // ReadLine changed nothing, so older totals could still be in memory. The damaged text stays
    // on disk until the next save.
    SetDefaults();
  }
  SetTipoJugador();
}

// With 7.26 held and 7.3 shown the two agree and 7.26 is returned; after getMediaCalif(8.0) they
// differ and 8.0 counts.
float EstadisticasJugadorMNG::MediaExacta() const {
  // A direct write of the rounded average replaces the unrounded one.
  if (platform::math::RoundHalfEven(mediaExacta_, 1) != MediaCalificaciones) return MediaCalificaciones;
  return mediaExacta_;
}

// The profile text and invictoEnCopa are not part of the line. A failed write is logged and memory
// keeps the new values.
void EstadisticasJugadorMNG::SaveData() {
  std::string line;
  for (const int value :
       {iPasesCortos, iPasesLargos, iRemates, iRematesLejanos, iRematesCabeza, iCentros, iGoles, iPases,
        iAsistencias, iHattricks, iPartidos, iFiguraPartido, iMundialesGanados, iMundialesJugados}) {
    line += text::FormatInt(value) + ",";
  }
  for (const float value : {MejorGol, MejorPase, MediaExacta()}) line += text::FormatFloat(value) + ",";
  line += text::FormatInt(iTotaCalificaciones) + ",\n";
  if (!platform::DataFolder::Current().Write(kSaveFile, line)) {
    Debugger::LogError(DebugTags::STADISTIC, "Estadisticas.txt could not be saved");
  }
}

void EstadisticasJugadorMNG::AgregarCalificacion(float p_iCalificacion) {
  // One NaN would make the whole file unreadable at the next start.
  if (!std::isfinite(p_iCalificacion)) {
    Debugger::LogWarning(DebugTags::STADISTIC, "EstadisticasJugadorMNG: rating is not a number");
    return;
  }
  // The number of ratings before this one: a mean of 6.0 over 4 ratings and a new 8.5 give (24 +
  // 8.5) / 5 = 6.5. With a count of 0 or less the old mean has no weight.
  const double n = iTotaCalificaciones > 0 ? iTotaCalificaciones : 0;
  mediaExacta_ = static_cast<float>((static_cast<double>(MediaExacta()) * n + p_iCalificacion) / (n + 1.0));
  MediaCalificaciones = platform::math::RoundHalfEven(mediaExacta_, 1);
  iTotaCalificaciones = Plus1(iTotaCalificaciones);
  SaveData();
}

void EstadisticasJugadorMNG::Raise(int& counter) const {
  if (counter < MaxJugadas) ++counter;
}

// The floor is tested before the step, not after it: with the default limits, -99 lowered by 3
// ends at -102 and then stays put. ReadLine's lower bound leaves room for this overshoot.
void EstadisticasJugadorMNG::Lower(int& counter, int d) const {
  if (counter > MinJugadas) counter = platform::math::Saturate(static_cast<long long>(counter) - d);
}

// A success adds 1 and a failure takes 2 or 3, so away from the limits a counter climbs only when
// more than two plays in three succeed, or three in four from Level 3 up. The distance tests are
// strict: exactly 15 is a long pass and exactly 30 a far shot.
void EstadisticasJugadorMNG::AgregarJugada(TipoJugada p_sJugadaType, float p_fDistance,
                                           bool /*p_bSuperada*/) {
  const PlayerMNG* player = playerMNG.Get();
  const int d = player && player->Level > 2 ? 3 : 2;
  switch (p_sJugadaType) {
    case TipoJugada::Pase:
      iPases = Plus1(iPases);
      MejorPase = Longest(MejorPase, p_fDistance);
      Raise(p_fDistance < kDistanciaPaseLargo ? iPasesCortos : iPasesLargos);
      break;
    case TipoJugada::Gol:
      iGoles = Plus1(iGoles);
      MejorGol = Longest(MejorGol, p_fDistance);
      Raise(p_fDistance < kDistanciaTiroLejano ? iRemates : iRematesLejanos);
      break;
    case TipoJugada::GolCabeza:
      Raise(iRematesCabeza);
      break;
    case TipoJugada::Asistencia:
      iAsistencias = Plus1(iAsistencias);
      MejorPase = Longest(MejorPase, p_fDistance);
      Raise(iCentros);
      break;
    case TipoJugada::FalloPase:
      Lower(p_fDistance < kDistanciaPaseLargo ? iPasesCortos : iPasesLargos, d);
      break;
    case TipoJugada::FalloAsistencia:
      Lower(iCentros, d);
      break;
    case TipoJugada::FalloCabeza:
      Lower(iRematesCabeza, d);
      break;
    case TipoJugada::FalloTiro:
      Lower(p_fDistance < kDistanciaTiroLejano ? iRemates : iRematesLejanos, d);
      break;
    default:
      Debugger::LogWarning(DebugTags::STADISTIC, "EstadisticasJugadorMNG: unknown play " +
                                                     std::to_string(static_cast<int>(p_sJugadaType)));
      // Nothing changed, so the profile and the save are skipped.
      return;
  }
  SetTipoJugador();
  SaveData();
}

void EstadisticasJugadorMNG::SetTipoJugador() {
  // Short and long passes weigh half, each half truncated toward zero. With iPasesCortos 20,
  // iPasesLargos 10 and iCentros 5, passes is 5 + 10 + 5 = 20; against 15 shots that picks
  // Perfil_TipoDefensa, as 20 beats both 10 and 5. A tie goes to the passing side, so a new
  // career's zeros give Perfil_TipoCentro.
  const long long passes = iPasesLargos / 2 + iPasesCortos / 2 + static_cast<long long>(iCentros);
  const long long shots = static_cast<long long>(iRemates) + iRematesCabeza + iRematesLejanos;
  const char* key = "Perfil_TipoCentro";
  if (passes < shots) {
    key = "Perfil_TipoDelantero";
  } else if (iPasesCortos > iPasesLargos && iPasesCortos > iCentros) {
    key = "Perfil_TipoDefensa";
  }
  sPerfilJugador = platform::Localization::Current().Get(key);
}

void EstadisticasJugadorMNG::ResetData() {
  SetDefaults();
  invictoEnCopa = true;
  // An empty file is a new career's file, as the splash loader leaves it.
  if (!platform::DataFolder::Current().Write(kSaveFile, "")) {
    Debugger::LogError(DebugTags::STADISTIC, "Estadisticas.txt could not be reset");
  }
  LoadData();
}
