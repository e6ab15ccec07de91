#pragma once
// A button action of the match: hides three match panels and swaps a pair of buttons. It answers
// the button on its own object.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class EkstraGUI : public platform::Component {
 public:
  static void Describe(platform::ComponentType<EkstraGUI>& type);

  platform::Handle<platform::GameObject> partidoPanel1;
  platform::Handle<platform::GameObject> partidoPanel2;
  platform::Handle<platform::GameObject> partidoPanel3;
  platform::Handle<platform::GameObject> buttonActive;
  platform::Handle<platform::GameObject> buttonDeActive;

  void doEkstraGUI();

 protected:
  void OnWake() override;
};
