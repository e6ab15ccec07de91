#pragma once
// The level-up panel. So far only the level shield's picture, which the home screen, the top bar,
// the match and the results screens show, exists.

#include <string_view>

class NivelGUI {
 public:
  // One shield for every level.
  static constexpr std::string_view GetSpriteEscudo(int /*level*/) { return "Icon_ImageIcon_LevelFrame1"; }
};
