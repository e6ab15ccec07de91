#pragma once
// The sides of a 3D play. The user's own footballer belongs to the attacking side.

enum class NpcTeam : int {
  Atacante = 0,
  Defensor = 1,
  PlayerPrincipal = 2,
};

// "Atacante" for NpcTeam::Atacante; "" for a value outside the enumeration.
inline const char* NpcTeamName(NpcTeam team) {
  switch (team) {
    case NpcTeam::Atacante:
      return "Atacante";
    case NpcTeam::Defensor:
      return "Defensor";
    case NpcTeam::PlayerPrincipal:
      return "PlayerPrincipal";
  }
  return "";
}
