#include "career/HabilidadesMNG.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "season/LogrosMNG.h"

void HabilidadesMNG::OnWake() { logros_ = GetGameObject().GetComponent<LogrosMNG>(); }

void HabilidadesMNG::PromedioForma() {
  promedio = static_cast<int>((potencia + tecnica + tirosLibres) / 3.0f);
}

int HabilidadesMNG::getForma() {
  PromedioForma();
  return promedio;
}

void HabilidadesMNG::EntrenarHabilidad(SkillTypes skill, float amount, int jornada) {
  float* value = nullptr;
  int* last = nullptr;
  switch (skill) {
    case SkillTypes::Potencia:
      value = &potencia;
      last = &lastJornadaPotencia;
      break;
    case SkillTypes::Tecnica:
      value = &tecnica;
      last = &lastJornadaTecnica;
      break;
    case SkillTypes::TirosLibres:
      value = &tirosLibres;
      last = &lastJornadaTLibres;
      break;
  }
  if (value) {
    *value = platform::math::Clamp(*value + amount, 0.0f, kMaxSkill);
    if (amount > 0.0f) *last = jornada;
  }
  // Video replays of a run come with the training runs; until then every run takes a training.
  --EntrenamientosMax;
  PromedioForma();
  // Saving to "Habilidades.txt" comes with the skills file.
  CheckLogrosEntrenamiento();
}

void HabilidadesMNG::ResetEntrenamientosMax() {
  EntrenamientosMax = 3;
  // Saving to "Habilidades.txt" comes with the skills file.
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
      if (logro.descripcion == max.key && max.skill == kMaxSkill) logros->SumarEtapa(id);
    }
  }
}
