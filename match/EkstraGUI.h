#pragma once
// A button action of the match screen: hides three match panels and swaps a pair of buttons.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class EkstraGUI : public platform::Component {
 public:
  platform::Handle<platform::GameObject> partidoPanel1;
  platform::Handle<platform::GameObject> partidoPanel2;
  platform::Handle<platform::GameObject> partidoPanel3;
  platform::Handle<platform::GameObject> buttonActive;
  platform::Handle<platform::GameObject> buttonDeActive;

  void doEkstraGUI();
};
