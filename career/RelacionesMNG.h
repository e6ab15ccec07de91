#pragma once
// The four relations of the career (coach, squad, fans, sponsors, each 0 to 100), their average,
// the footballer's social mood, and the relation trainings left before the next matchday, which
// the memory game and the relation videos share. Kept in "Relaciones.txt", one line of five
// values, rewritten after every load and every change.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PlayerRoles.h"

class RelacionesMNG : public CoachRelation {
 public:
  static constexpr const char* kSaveFile = "/Relaciones.txt";
  static constexpr float kMaxRelacion = 100.0f;
  static constexpr int kEntrenamientosDia = 3;

  static constexpr std::string_view IdEntrenador() { return "entrenador"; }
  static constexpr std::string_view IdEquipo() { return "equipo"; }
  static constexpr std::string_view IdFans() { return "fans"; }
  static constexpr std::string_view IdPatrocinadores() { return "patrocinadores"; }
  // The relation names in their fixed order.
  static constexpr std::array<std::string_view, 4> lRelaciones = {"entrenador", "equipo", "fans",
                                                                  "patrocinadores"};

  float entrenador = 50.0f;
  float equipo = 50.0f;
  float fans = 50.0f;
  float patrocinadores = 0.0f;
  int promedio = 0;                            // 0 until the first recomputation
  int EntrenamientosMax = kEntrenamientosDia;  // relation trainings left before the next matchday

  int getFelicidad() const { return promedio; }
  float getEntrenador() const override { return entrenador; }
  float getEquipo() const { return equipo; }
  float getFans() const { return fans; }
  float getPatrocinadores() const { return patrocinadores; }
  // The named relation; 0 for a name that is none of the four.
  float getValue(std::string_view name) const;
  float getRelacionByName(std::string_view name) const { return getValue(name); }
  // The names in order, without the sponsors while there is no sponsor relation.
  std::vector<std::string> getListRelacionesEnabled() const;

  bool CheckPlayRelacion() const { return EntrenamientosMax > 0; }
  // Spends one relation training (a memory game or a relation video) and saves; false, changing
  // nothing, when none is left.
  bool ConsumirEntrenamiento();
  // The matchday tick gives the three relation trainings back, saved at once.
  void ResetPlayRelacionesMax();

  // Adds a signed amount to the named relation within 0..100; an unknown name changes none. Then
  // the average and the file.
  void IncrementarRelacion(std::string_view name, float amount);
  // Recomputes the average and writes the file.
  void PromedioRelaciones();
  void SaveData();
  // Reads the file, then PromedioRelaciones.
  void LoadData();
  // Back to a new career, in memory and on disk.
  void ResetData();

 protected:
  void OnStart() override;

 private:
  static float RelacionesMNG::*Find(std::string_view name);
  void SetDefaults();
  bool Read(std::string_view content);
};
