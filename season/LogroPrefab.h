#pragma once
// The collect button of one row of the achievements list. A tap turns the row into a collected one
// at once (button dimmed and locked, reward box hidden), has the screen pay the reward, and sends
// the coins flying to the top bar when the reward was coins.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class LogroPrefab : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<LogroPrefab>& type);

  // Set by the screen when it builds the row.
  int iLogro = 0;
  platform::Handle<platform::GameObject> AnchorGUI;  // the object carrying the screen
  std::string PrefabMonedas;
  platform::Color colorAzulOscuro = platform::Color::Rgb(0, 75, 122);

  void OnClick();

 protected:
  void OnWake() override;
};

// Marks an achieved banner; it has no behaviour.
class LogroConseguidoGUI : public platform::Component {
 public:
  static void Describe(platform::ComponentType<LogroConseguidoGUI>& /*type*/) {}
};
