#include "career/RelacionesMNG.h"

#include "platform/core/Math.h"

void RelacionesMNG::IncrementarRelacion(std::string_view name, float amount) {
  float* value = name == IdEntrenador()       ? &entrenador
                 : name == IdEquipo()         ? &equipo
                 : name == IdFans()           ? &fans
                 : name == IdPatrocinadores() ? &patrocinadores
                                              : nullptr;
  if (value) *value = platform::math::Clamp(*value + amount, 0.0f, kMaxRelacion);
  PromedioRelaciones();
}

void RelacionesMNG::PromedioRelaciones() {
  const double sum = static_cast<double>(entrenador) + equipo + fans + patrocinadores;
  promedio = static_cast<int>(sum / 4.0);
  // Writing "Relaciones.txt" comes with the relations file.
}
