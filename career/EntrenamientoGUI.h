#pragma once
// The training screen (main panel 1 of the menu). So far only what the tab bar uses: the reload,
// the reset back to the three skill panels and the selected skill; the runs come with the screen.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class EntrenamientoGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<EntrenamientoGUI>& type);

  // "Potencia", "Tecnica", "Tiros" while a skill's level panel is open, else empty.
  std::string sTipoEntrenamiento;
  std::vector<platform::Handle<platform::GameObject>> PanelesHabilidades;  // power, technique, free kicks
  std::vector<platform::Handle<platform::GameObject>> PanelesNiveles;      // their level panels

  const std::string& EntrenamientoSeleccionado() const { return sTipoEntrenamiento; }
  // Nothing to refresh until the skill bars are built.
  void LoadData() {}
  // Back to the three skill panels.
  void ResetPaneles();
};
