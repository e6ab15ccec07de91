#pragma once
// Who a footballer is: his name for the log, his side, how eagerly he goes for the ball against
// the other side's chaser, and the shirt number the coordinator hands him.

#include <string>

#include "plays3d/NpcTeam.h"

struct NPCInfo {
  std::string name;
  NpcTeam team = NpcTeam::Atacante;
  int aggro = 5;
  int number = 0;
};
