#pragma once
// Writes the world's group, target-table and matchday-template assets from the compact description
// in tools/world/World.txt. The target scores are drawn from the description's seed, so the same
// description always gives the same files.

#include <string>
#include <string_view>
#include <vector>

namespace content {

struct GeneratedWorld {
  std::string grupos;               // Data_Grupos
  std::string clasificaciones;      // Data_Clasificaciones
  std::string plantilla;            // Data_Plantilla
  std::vector<std::string> errors;  // lines of the description that could not be used
};

// `equipos` is the team table, read for the strengths that decide the knockout ties.
GeneratedWorld GenerateWorld(std::string_view description, std::string_view equipos);

}  // namespace content
