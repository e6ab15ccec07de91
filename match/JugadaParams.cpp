/*
 * Registers the template's descriptive fields by name, with its two enums given as pairs of text
 * and value.
 */
#include "match/JugadaParams.h"

#include "platform/core/ComponentRegistry.h"

void JugadaParams::Describe(platform::ComponentType<JugadaParams>& type) {
  // The names are plain strings, so renaming a member or enumerator leaves them as they are, and a
  // new enumerator needs its own pair here.
  type.Field("Descripcion", &JugadaParams::Descripcion)
      .Enum("tipoJugada", &JugadaParams::tipoJugada,
            {{"Area", TipoJugada::Area},
             {"Pase", TipoJugada::Pase},
             {"TiroLibre", TipoJugada::TiroLibre},
             {"Penalti", TipoJugada::Penalti}})
      .Enum("dificultad", &JugadaParams::dificultad,
            {{"Facil", Dificultad::Facil},
             {"Dificil", Dificultad::Dificil},
             {"Imposible", Dificultad::Imposible}})
      .Field("Atacantes", &JugadaParams::Atacantes)
      .Field("Defensores", &JugadaParams::Defensores)
      .Field("Movimiento", &JugadaParams::Movimiento)
      .Field("FactorFalloPortero", &JugadaParams::FactorFalloPortero);
}
