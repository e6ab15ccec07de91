#pragma once
// The footballer's three trained skills, the form derived from them, the matchday on which each
// last gained points and the trainings left before the next matchday, kept in "Habilidades.txt"
// (one line: the three skills, the three matchdays and the trainings). Training runs, skill drinks
// and decay change a skill here and the stars of one training level by the same points.

#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Calendario;
class EntrenamientoMNG;
class LogrosMNG;

enum class SkillTypes { Potencia = 0, Tecnica = 1, TirosLibres = 2 };

// "potencia", "tecnica", "tiros": the names the training stars use; empty for any other value.
std::string_view SkillText(SkillTypes skill);

class HabilidadesMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Habilidades.txt";
  static constexpr float kMaxSkill = 100.0f;
  static constexpr int kEntrenamientosDia = 3;
  static constexpr float kPuntosBebida = 5.0f;

  float potencia = 0.0f;
  float tecnica = 0.0f;
  float tirosLibres = 0.0f;
  int promedio = 0;  // the form
  // Matchday on which each skill last gained points.
  int lastJornadaPotencia = 0;
  int lastJornadaTecnica = 0;
  int lastJornadaTLibres = 0;
  int EntrenamientosMax = kEntrenamientosDia;  // trainings left before the next matchday

  void LoadData();
  // Writes the whole line, creating the file when it is missing.
  void SaveData();
  // Recomputes and returns the form.
  int getForma();
  void PromedioForma();
  float getPotencia() const { return potencia; }
  float getTecnica() const { return tecnica; }
  float getTirosLibres() const { return tirosLibres; }
  int getLastJornadaPotencia() const { return lastJornadaPotencia; }
  int getLastJornadaTecnica() const { return lastJornadaTecnica; }
  int getLastJornadaTirosLibres() const { return lastJornadaTLibres; }
  bool CheckEntrenar() const { return EntrenamientosMax > 0; }
  // The matchday tick and the end of the first tutorial give the three trainings back, saved.
  void ResetEntrenamientosMax();
  // One more training today (a rewarded video); saved with the next change.
  void IncreaseEntrenamientosMax();

  // A training result: the amount may be negative; a positive one stamps the matchday. Takes a
  // training unless the run is a video replay.
  void EntrenarHabilidad(SkillTypes skill, float amount, int jornada);
  // A skill drink point: +5 and the next training level completed with 3 stars.
  void IncrementarHabilidad(SkillTypes skill);
  // Decay of an untrained skill: the last starred level loses its stars and their points.
  void DisminuirHabilidad(SkillTypes skill);
  // Matchdays without training after which a skill decays.
  int CalcularJornadaPerdidaHabilidades() const { return 5; }
  // Every maximum-skill achievement whose skill is exactly 100 advances one stage.
  void CheckLogrosEntrenamiento();
  // Back to a new career, in memory and on disk, the training stars with it.
  void ResetData();

 protected:
  void OnWake() override;
  void OnStart() override { LoadData(); }

 private:
  struct Habilidad {
    float* value;
    int* lastJornada;
  };
  std::optional<Habilidad> Find(SkillTypes skill);
  void SetDefaults();
  bool Read(std::string_view content);
  int JornadasTotales() const;
  // Change, form, save: the end of every operation that changes the skills.
  void Changed();

  platform::Handle<LogrosMNG> logros_;
  platform::Handle<EntrenamientoMNG> oEntrenamientoMNG_;
  platform::Handle<Calendario> oCalendario_;
};
