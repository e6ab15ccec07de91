#pragma once
// A floating text panel that plays in and out over the screen (relations, reward boxes).

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class TextoFlotanteGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<TextoFlotanteGUI>& type);

  static TextoFlotanteGUI* Instance();

  platform::Handle<platform::GameObject> PanelFlotante;  // its tweens play the text in and out
  platform::Handle<platform::UILabel> Texto;

  void TextoFlotante(std::string_view sTexto);

 protected:
  void OnWake() override;
};
