#include "career/RelacionesMNG.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "career/SaveFile.h"
#include "foundation/DebugTags.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"

using Quarnel::Debugging::DebugTags;

namespace text = platform::text;

constexpr std::size_t kCampos = 5;

// A first start writes a new career's line and average too, as a start over an empty file does.
void RelacionesMNG::OnStart() { LoadData(); }

void RelacionesMNG::LoadData() {
  const auto content = career_save::Open(kSaveFile, DebugTags::SOCIAL);
  if (content && !Read(*content)) {
    career_save::Damaged(kSaveFile, *content, DebugTags::SOCIAL);
    SetDefaults();
  }
  PromedioRelaciones();
}

void RelacionesMNG::SetDefaults() {
  entrenador = equipo = fans = 50.0f;
  patrocinadores = 0.0f;
  EntrenamientosMax = kEntrenamientosDia;
}

// Fewer than four fields keep the relations in memory; without a fifth the trainings are 3. Every
// field the file has must read, or none of it is taken.
bool RelacionesMNG::Read(std::string_view content) {
  const std::vector<std::string_view> cells = text::Split(content, ',');
  if (cells.size() == 1 && text::Trim(cells[0]).empty()) {
    EntrenamientosMax = kEntrenamientosDia;
    return true;
  }
  for (std::size_t i = kCampos; i < cells.size(); ++i) {
    if (!text::Trim(cells[i]).empty()) return false;
  }
  const std::size_t n = std::min(cells.size(), kCampos);
  float values[4] = {entrenador, equipo, fans, patrocinadores};
  int entrenamientos = kEntrenamientosDia;
  for (std::size_t i = 0; i < n; ++i) {
    if (i < 4) {
      const auto value = text::ParseFloatInRange(cells[i], 0.0f, kMaxRelacion);
      if (!value) return false;
      if (n >= 4) values[i] = *value;
    } else {
      const auto count = text::ParseIntInRange(text::Trim(cells[i]), 0, std::numeric_limits<int>::max());
      if (!count) return false;
      entrenamientos = *count;
    }
  }
  entrenador = values[0];
  equipo = values[1];
  fans = values[2];
  patrocinadores = values[3];
  EntrenamientosMax = entrenamientos;
  return true;
}

void RelacionesMNG::SaveData() {
  std::string line;
  for (const float value : {entrenador, equipo, fans, patrocinadores}) line += text::FormatFloat(value) + ",";
  career_save::Save(kSaveFile, line + text::FormatInt(EntrenamientosMax) + "\n", DebugTags::SOCIAL);
}

float RelacionesMNG::*RelacionesMNG::Find(std::string_view name) {
  if (name == IdEntrenador()) return &RelacionesMNG::entrenador;
  if (name == IdEquipo()) return &RelacionesMNG::equipo;
  if (name == IdFans()) return &RelacionesMNG::fans;
  if (name == IdPatrocinadores()) return &RelacionesMNG::patrocinadores;
  return nullptr;
}

float RelacionesMNG::getValue(std::string_view name) const {
  const auto relacion = Find(name);
  return relacion ? this->*relacion : 0.0f;
}

std::vector<std::string> RelacionesMNG::getListRelacionesEnabled() const {
  std::vector<std::string> names(lRelaciones.begin(), lRelaciones.end());
  if (patrocinadores <= 0.0f) names.pop_back();
  return names;
}

bool RelacionesMNG::ConsumirEntrenamiento() {
  if (!CheckPlayRelacion()) return false;
  --EntrenamientosMax;
  SaveData();
  return true;
}

void RelacionesMNG::ResetPlayRelacionesMax() {
  EntrenamientosMax = kEntrenamientosDia;
  // Saved now: a kill before the next change would otherwise lose the day's trainings.
  SaveData();
}

void RelacionesMNG::IncrementarRelacion(std::string_view name, float amount) {
  // A NaN would make the file unreadable at the next start.
  if (const auto relacion = Find(name); relacion && std::isfinite(amount)) {
    this->*relacion = platform::math::Clamp(this->*relacion + amount, 0.0f, kMaxRelacion);
  }
  PromedioRelaciones();
}

void RelacionesMNG::PromedioRelaciones() {
  const double sum = static_cast<double>(entrenador) + equipo + fans + patrocinadores;
  promedio = static_cast<int>(sum / 4.0);
  SaveData();
}

void RelacionesMNG::ResetData() {
  career_save::Delete(kSaveFile);
  SetDefaults();
  // As a new career's first start leaves it: the defaults, averaged and written.
  LoadData();
}
