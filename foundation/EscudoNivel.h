#pragma once
// The level shield's picture, which the home screen, the top bar, the level-up panel, the match's
// comparison cards and the results screen show beside a level: one sprite for every level.

#include <string_view>

constexpr std::string_view SpriteEscudoNivel(int /*level*/) { return "Icon_ImageIcon_LevelFrame1"; }
