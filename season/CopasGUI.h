#pragma once
// The world-cup category ladder of the career menu. So far only the cup picture that the top bars,
// the home screen and the campaign end show exists; the ladder screen comes with its own work.

#include <string_view>

class CopasGUI {
 public:
  // One cup for every category.
  static constexpr std::string_view GetSpriteCopa(int /*categoria*/) { return "Icon_MenuIcon04_Trophy"; }
};
