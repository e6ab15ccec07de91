#pragma once
// The message pop-up built from its template by CustomPopUpsMNG: a text and one accept button.
// The button's first action closes this very pop-up, so callers' actions run after it is gone,
// once, and a second pop-up shown meanwhile is never the one closed.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class MessagePopUp : public platform::Component {
 public:
  // The fields a prefab sets (none: the parts are found by name).
  static void Describe(platform::ComponentType<MessagePopUp>& type);

  static constexpr const char* kLabelPath = "Container_Message/Label_Message";
  static constexpr const char* kButtonPath = "Container_Message/Button_Accept";

  void SetText(std::string_view text);
  void AddAcceptAction(platform::UIButton::Action action);
  // Destroys the pop-up; its accept button takes no further clicks.
  void Dismiss();
  bool Dismissed() const { return dismissed_; }

  platform::UILabel* Label() const { return m_labelText.Get(); }
  platform::UIButton* AcceptButton() const { return m_buttonAccept.Get(); }

 protected:
  void OnWake() override;

 private:
  platform::Handle<platform::UILabel> m_labelText;
  platform::Handle<platform::UIButton> m_buttonAccept;
  bool dismissed_ = false;
};
