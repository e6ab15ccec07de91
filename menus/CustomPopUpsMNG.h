#pragma once
// Shows message pop-ups built from a template under its own object, on the pop-up root. It
// remembers the one shown last so DismissPopUp can close it; each pop-up also closes itself from
// its accept button.

#include <string>
#include <string_view>

#include "menus/MessagePopUp.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class CustomPopUpsMNG : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<CustomPopUpsMNG>& type);

  static CustomPopUpsMNG* Instance();

  // The template, a prefab name.
  std::string MessagePopUp = "Widgets/MessagePopUp";

  // acceptCallback may be empty. The pop-up, or nullptr when the template is missing.
  ::MessagePopUp* ShowMessagePopUp(std::string_view text, platform::UIButton::Action acceptCallback = {});
  void DismissPopUp();
  ::MessagePopUp* CurrentPopUp() const { return m_currentPopUp.Get(); }

 protected:
  void OnWake() override;

 private:
  friend class ::MessagePopUp;
  void Forget(const ::MessagePopUp& popUp);

  platform::Handle<::MessagePopUp> m_currentPopUp;
};
