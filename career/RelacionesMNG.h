#pragma once
// The four relations of the career. Only the values exist so far; the file comes with its issue.

#include "platform/core/Component.h"

class RelacionesMNG : public platform::Component {
 public:
  float entrenador = 50.0f;
  float equipo = 50.0f;
  float fans = 50.0f;
  float patrocinadores = 0.0f;
  float promedio = 50.0f;
};
