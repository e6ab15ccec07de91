#pragma once
// The four relations of the career and their average, the footballer's social mood. The file
// "Relaciones.txt" and the relation trainings come with their issue.

#include <string_view>

#include "foundation/PlayerRoles.h"

class RelacionesMNG : public CoachRelation {
 public:
  static constexpr float kMaxRelacion = 100.0f;

  float entrenador = 50.0f;
  float equipo = 50.0f;
  float fans = 50.0f;
  float patrocinadores = 0.0f;
  int promedio = 0;           // 0 until the first recomputation
  int EntrenamientosMax = 3;  // relation trainings left before the next matchday

  float getEntrenador() const override { return entrenador; }
  static constexpr std::string_view IdEntrenador() { return "entrenador"; }
  static constexpr std::string_view IdEquipo() { return "equipo"; }
  static constexpr std::string_view IdFans() { return "fans"; }
  static constexpr std::string_view IdPatrocinadores() { return "patrocinadores"; }

  int getFelicidad() const { return promedio; }
  // Adds a signed amount to the named relation within 0..100; an unknown name changes none.
  void IncrementarRelacion(std::string_view name, float amount);
  void PromedioRelaciones();
  // The matchday tick gives the three relation trainings back; the next write of the relations
  // stores the count.
  void ResetPlayRelacionesMax() { EntrenamientosMax = 3; }
};
