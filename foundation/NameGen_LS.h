#pragma once
// The level script of "NameGen", the scene that renders the player's name into the shirt
// texture. Its content arrives with the kit dressing.

#include "foundation/LevelScript.h"

class NameGen_LS : public LevelScript {
 public:
  NameGen_LS() : LevelScript("NameGen_LS") {}

 protected:
  void OnLoad() override {}
};
