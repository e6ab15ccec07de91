#pragma once
// What the home screen and the energy bar both show of the career's state: the call-up status with
// its reason, and the colour rule of a gauge. Each screen keeps its own colours; the rules are one.

#include <string>

#include "platform/core/Math.h"

namespace convocatoria {

// Below this energy the call-up's reason is low energy.
inline constexpr int kLowEnergy = 50;

// The call-up line for a status (2 first team, 1 substitute, else not picked) at an energy.
std::string Texto(int status, int energy);

// Blue from a fill of 0.6, green below, red below 0.3.
inline const platform::Color& ColorDeBarra(float fill, const platform::Color& azul,
                                           const platform::Color& verde, const platform::Color& rojo) {
  if (fill < 0.3f) return rojo;
  if (fill < 0.6f) return verde;
  return azul;
}

}  // namespace convocatoria
