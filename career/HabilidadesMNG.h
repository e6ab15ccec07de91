#pragma once
// The footballer's three trained skills and the form derived from them. Only what the career
// facade reads and forwards exists so far; the file "Habilidades.txt", drinks and decay come with
// their issues.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class LogrosMNG;

enum class SkillTypes { Potencia = 0, Tecnica = 1, TirosLibres = 2 };

class HabilidadesMNG : public platform::Component {
 public:
  static constexpr float kMaxSkill = 100.0f;

  float potencia = 0.0f;
  float tecnica = 0.0f;
  float tirosLibres = 0.0f;
  int promedio = 0;  // the form
  // Matchday on which each skill last gained points.
  int lastJornadaPotencia = 0;
  int lastJornadaTecnica = 0;
  int lastJornadaTLibres = 0;
  int EntrenamientosMax = 3;  // trainings left before the next matchday

  // Recomputes and returns the form.
  int getForma();
  void PromedioForma();
  float getPotencia() const { return potencia; }
  float getTecnica() const { return tecnica; }
  float getTirosLibres() const { return tirosLibres; }
  bool CheckEntrenar() const { return EntrenamientosMax > 0; }
  // The matchday tick and the end of the first tutorial give the three trainings back.
  void ResetEntrenamientosMax();

  // A training result: the amount may be negative; a positive one stamps the matchday.
  void EntrenarHabilidad(SkillTypes skill, float amount, int jornada);
  // Matchdays without training after which a skill is lost.
  int CalcularJornadaPerdidaHabilidades() const { return 5; }
  void CheckLogrosEntrenamiento();

 protected:
  void OnWake() override;

 private:
  platform::Handle<LogrosMNG> logros_;
};
