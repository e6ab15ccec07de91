/*
 * Holds the three skill values, their matchdays and the trainings left, and changes them through
 * training, drinks and decay. Each of these operations ends in Changed, which recomputes the form
 * and writes the file. Drinks and decay also rewrite the stars of one level in the
 * EntrenamientoMNG on the same object, which saves a file of its own, while EntrenarHabilidad
 * leaves the stars alone. OnWake looks up those neighbours, and the operations check for a missing
 * one before using it.
 */
#include "career/HabilidadesMNG.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "career/EntrenamientoMNG.h"
#include "career/SaveFile.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "season/Calendario.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace text = platform::text;

namespace {

constexpr std::size_t kCampos = 7;

// Matchdays and trainings: any whole number of 0 or more.
std::optional<int> ParseCount(std::string_view cell) {
  return text::ParseIntInRange(cell, 0, std::numeric_limits<int>::max());
}

}  // namespace

std::string_view SkillText(SkillTypes skill) {
  switch (skill) {
    case SkillTypes::Potencia:
      return "potencia";
    case SkillTypes::Tecnica:
      return "tecnica";
    case SkillTypes::TirosLibres:
      return "tiros";
  }
  return {};
}

void HabilidadesMNG::OnWake() {
  const platform::GameObject& self = GetGameObject();
  // A missing LogrosMNG is not logged: CheckLogrosEntrenamiento then simply does nothing.
  logros_ = self.GetComponent<LogrosMNG>();
  oEntrenamientoMNG_ = self.GetComponent<EntrenamientoMNG>();
  oCalendario_ = self.GetComponent<Calendario>();
  if (!oEntrenamientoMNG_)
    Debugger::LogError(DebugTags::TRAINING, "HabilidadesMNG: no EntrenamientoMNG beside it");
  if (!oCalendario_) Debugger::LogError(DebugTags::TRAINING, "HabilidadesMNG: no Calendario beside it");
}

// The result points at this object's own fields, so writing through it changes the skill in place.
// It is empty only for a value outside the three enumerators.
std::optional<HabilidadesMNG::Habilidad> HabilidadesMNG::Find(SkillTypes skill) {
  switch (skill) {
    case SkillTypes::Potencia:
      return Habilidad{&potencia, &lastJornadaPotencia};
    case SkillTypes::Tecnica:
      return Habilidad{&tecnica, &lastJornadaTecnica};
    case SkillTypes::TirosLibres:
      return Habilidad{&tirosLibres, &lastJornadaTLibres};
  }
  return std::nullopt;
}

void HabilidadesMNG::SetDefaults() {
  potencia = tecnica = tirosLibres = 0.0f;
  lastJornadaPotencia = lastJornadaTecnica = lastJornadaTLibres = 0;
  EntrenamientosMax = kEntrenamientosDia;
}

// A short file keeps the defaults of its missing fields (fewer than three keep the skills in
// memory); every field it has must read, or none of it is taken.
bool HabilidadesMNG::Read(std::string_view content) {
  const std::vector<std::string_view> cells = text::Split(content, ',');
  // An empty file is valid, as in a new career: matchdays and trainings go back to their defaults,
  // but the skills in memory stay.
  if (cells.size() == 1 && text::Trim(cells[0]).empty()) {
    lastJornadaPotencia = lastJornadaTecnica = lastJornadaTLibres = 0;
    EntrenamientosMax = kEntrenamientosDia;
    return true;
  }
  for (std::size_t i = kCampos; i < cells.size(); ++i) {
    if (!text::Trim(cells[i]).empty()) return false;
  }
  const std::size_t n = std::min(cells.size(), kCampos);
  // Parsed into locals so that a bad cell leaves the members untouched. For "50,40,30,12" the
  // skills are taken, the first matchday becomes 12, the other two 0 and the trainings 3. For
  // "50,40" both cells must still parse, but neither is used.
  float skills[3] = {potencia, tecnica, tirosLibres};
  int counts[4] = {0, 0, 0, kEntrenamientosDia};
  for (std::size_t i = 0; i < n; ++i) {
    if (i < 3) {
      const auto skill = text::ParseFloatInRange(cells[i], 0.0f, kMaxSkill);
      if (!skill) return false;
      if (n >= 3) skills[i] = *skill;
    } else {
      const auto count = ParseCount(cells[i]);
      if (!count) return false;
      counts[i - 3] = *count;
    }
  }
  potencia = skills[0];
  tecnica = skills[1];
  tirosLibres = skills[2];
  lastJornadaPotencia = counts[0];
  lastJornadaTecnica = counts[1];
  lastJornadaTLibres = counts[2];
  EntrenamientosMax = counts[3];
  return true;
}

void HabilidadesMNG::LoadData() {
  // A missing file is created empty; what memory holds stays until the next save writes it.
  if (const auto content = career_save::Open(kSaveFile, DebugTags::TRAINING); content && !Read(*content)) {
    career_save::Damaged(kSaveFile, *content, DebugTags::TRAINING);
    SetDefaults();
  }
  // The form is not in the file, so it is derived again whether or not anything was read.
  PromedioForma();
}

void HabilidadesMNG::SaveData() {
  std::string line =
      text::FormatFloat(potencia) + "," + text::FormatFloat(tecnica) + "," + text::FormatFloat(tirosLibres);
  for (const int value : {lastJornadaPotencia, lastJornadaTecnica, lastJornadaTLibres, EntrenamientosMax}) {
    line += "," + text::FormatInt(value);
  }
  career_save::Save(kSaveFile, line + "\n", DebugTags::TRAINING);
}

void HabilidadesMNG::PromedioForma() {
  // The cast drops the fraction: 50, 40 and 41 average 43.67 and give a form of 43.
  promedio = static_cast<int>((potencia + tecnica + tirosLibres) / 3.0f);
}

int HabilidadesMNG::getForma() {
  PromedioForma();
  return promedio;
}

void HabilidadesMNG::Changed() {
  PromedioForma();
  SaveData();
}

int HabilidadesMNG::JornadasTotales() const {
  // Never below 0, because ParseCount refuses a negative matchday and the whole file would then be
  // rejected on the next load.
  return oCalendario_ ? std::max(oCalendario_->JornadasTotales(), 0) : 0;
}

// An unknown skill or an amount that is not finite changes no skill, yet the training is still
// spent, the file saved and the achievements checked. At 98, an amount of 5 stops at 100.
void HabilidadesMNG::EntrenarHabilidad(SkillTypes skill, float amount, int jornada) {
  if (const auto habilidad = Find(skill); habilidad && std::isfinite(amount)) {
    *habilidad->value = platform::math::Clamp(*habilidad->value + amount, 0.0f, kMaxSkill);
    if (amount > 0.0f) *habilidad->lastJornada = std::max(jornada, 0);
  }
  const bool replay = oEntrenamientoMNG_ && oEntrenamientoMNG_->VideoReplayUsed();
  // Floored, so a count below zero never reaches the file or outlives one restore.
  if (!replay) EntrenamientosMax = std::max(EntrenamientosMax - 1, 0);
  Changed();
  CheckLogrosEntrenamiento();
}

void HabilidadesMNG::IncrementarHabilidad(SkillTypes skill) {
  if (const auto habilidad = Find(skill)) {
    *habilidad->value = std::min(*habilidad->value + kPuntosBebida, kMaxSkill);
    *habilidad->lastJornada = JornadasTotales();
    if (EntrenamientoMNG* estrellas = oEntrenamientoMNG_.Get()) {
      estrellas->iEstrellas = EntrenamientoMNG::kMaxEstrellas;
      // SetEstrellasExterno reads iEstrellas, hence the assignment before it. If level 6 is the
      // last starred one, level 7 gets 3 stars, worth the same 5 points the drink adds, so a later
      // decay can take back exactly those.
      estrellas->SetEstrellasExterno(SkillText(skill), estrellas->CalculaNivel(skill));
      estrellas->SaveData();
    }
  }
  Changed();
}

void HabilidadesMNG::DisminuirHabilidad(SkillTypes skill) {
  EntrenamientoMNG* estrellas = oEntrenamientoMNG_.Get();
  const auto habilidad = Find(skill);
  // Both are needed, since the points to remove are read from the stars. Without them the skill
  // keeps its value, though the form is still recomputed and saved.
  if (habilidad && estrellas) {
    // Lista cannot return null here: it knows the same three skills as Find, which has just
    // succeeded.
    const EntrenamientoMNG::ListaNiveles& niveles = *estrellas->Lista(skill);
    const int n = estrellas->CalculaNivel(skill);
    // The last starred level; level 1 when none is.
    int b = n - 1;
    // CalculaNivel returns 20 both when level 19 is the last starred one and when level 20 is, so
    // the last entry itself decides between them.
    if (n >= EntrenamientoMNG::kNiveles) b = niveles.back() != "0" ? EntrenamientoMNG::kNiveles : n - 1;
    if (n <= 1) b = 1;
    // With level 7 the last starred one at "2", n is 8 and b is 7: a skill of 41 drops by 3 to 38
    // and level 7 goes back to "0". With no stars at all, level 1 is worth 0 and nothing is lost.
    const int puntos = EntrenamientoMNG::PuntosEstrellas(niveles[static_cast<std::size_t>(b - 1)]);
    *habilidad->value = std::max(*habilidad->value - static_cast<float>(puntos), 0.0f);
    estrellas->iEstrellas = 0;
    estrellas->SetEstrellasExterno(SkillText(skill), b);
    estrellas->SaveData();
  }
  Changed();
}

void HabilidadesMNG::ResetEntrenamientosMax() {
  EntrenamientosMax = kEntrenamientosDia;
  SaveData();
}

void HabilidadesMNG::IncreaseEntrenamientosMax() {
  // Saturating, so a count already at the largest int stays there instead of overflowing.
  EntrenamientosMax = platform::math::SaturatingAdd(EntrenamientosMax, 1);
}

void HabilidadesMNG::CheckLogrosEntrenamiento() {
  LogrosMNG* logros = logros_.Get();
  if (!logros) return;
  const struct {
    std::string_view key;
    float skill;
  } maxima[] = {
      {"Logro_MaxPotencia", potencia}, {"Logro_MaxTecnica", tecnica}, {"Logro_MaxTirosLibres", tirosLibres}};
  for (const auto& [id, logro] : logros->dLogros) {
    if (logro.conseguido) continue;
    for (const auto& max : maxima) {
      // The exact comparison can succeed because gains are capped at kMaxSkill itself, not merely
      // near it.
      if (logro.descripcion == max.key && max.skill == kMaxSkill) logros->SumarEtapa(id);
    }
  }
}

void HabilidadesMNG::ResetData() {
  career_save::Delete(kSaveFile);
  // Needed before LoadData, because reading an empty file leaves the three skills as memory holds
  // them.
  SetDefaults();
  LoadData();  // the start step: the file comes back empty, a new career's file
  // The stars are the other view of the skills: a career without skills has no stars.
  if (EntrenamientoMNG* estrellas = oEntrenamientoMNG_.Get()) estrellas->ResetData();
}
