#pragma once
// What a 3D play template is, for the people who make templates: the director refuses a template
// without one, and nothing in the game reads its values.

#include <string>

#include "platform/core/Component.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class JugadaParams : public platform::Component {
 public:
  enum class TipoJugada { Area = 0, Pase = 1, TiroLibre = 2, Penalti = 3 };
  enum class Dificultad { Facil = 0, Dificil = 1, Imposible = 2 };

  static void Describe(platform::ComponentType<JugadaParams>& type);

  std::string Descripcion;
  TipoJugada tipoJugada = TipoJugada::Area;
  Dificultad dificultad = Dificultad::Facil;
  int Atacantes = 0;
  int Defensores = 0;
  bool Movimiento = false;
  float FactorFalloPortero = 0.0f;
};
