#pragma once
// Checks the shipped world (continents, teams, competitions, groups, target tables, matchday
// templates and their texts) for everything a campaign relies on: every enabled team can be picked
// and taken through its qualifying group, the world-cup groups and the knockout to the final.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct WorldAssets {
  std::string continentes;      // Data_Continentes
  std::string equipos;          // Data_Equipos
  std::string competiciones;    // Data_Competiciones
  std::string grupos;           // Data_Grupos
  std::string clasificaciones;  // Data_Clasificaciones
  std::string plantilla;        // Data_Plantilla
  std::string localization;     // the text table, for the names the world shows

  // The assets as shipped in a data folder; a missing file reads as empty.
  static WorldAssets Read(const std::filesystem::path& dataRoot);
};

// One readable line per broken rule; empty when the world is sound.
std::vector<std::string> ValidateWorld(const WorldAssets& world);

}  // namespace content
