#pragma once
// A flag tile of the new-career screen's team grid: a tap picks its team on the screen that laid
// the tile out.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
class GameObject;
}  // namespace platform

class BanderasPrefab : public platform::Component {
 public:
  static void Describe(platform::ComponentType<BanderasPrefab>& type);

  std::string idEquipo;
  platform::Handle<platform::GameObject> AnchorGUI;  // the object carrying the screen

  void OnClick();

 protected:
  void OnWake() override;
};
