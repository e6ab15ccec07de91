#pragma once
// The floating inventory (main panel 9): the drink quick slots beside the training and social
// screens. Only the reload the tab bar calls exists so far; the slots come with the screen.

#include "platform/core/Component.h"

class InventaryFloatGUI : public platform::Component {
 public:
  void LoadData() {}
};
