/*
 * Connects a message pop-up to the parts of its template when it wakes, and takes it down at most
 * once. Text and extra actions go through handles that OnWake fills, so SetText and
 * AddAcceptAction have an effect only after that; without the label or the button they do nothing.
 */
#include "menus/MessagePopUp.h"

#include <string>

#include "menus/CustomPopUpsMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Tween.h"

void MessagePopUp::OnWake() {
  platform::GameObject& self = GetGameObject();
  if (platform::GameObject* label = self.FindChild(kLabelPath, true))
    m_labelText = label->GetComponent<platform::UILabel>();
  if (platform::GameObject* button = self.FindChild(kButtonPath, true)) {
    m_buttonAccept = button->GetComponent<platform::UIButton>();
  }
  if (!m_labelText || !m_buttonAccept)
    platform::LogWarning("MessagePopUp: the template lacks its label or accept button");
  if (m_buttonAccept) m_buttonAccept->InsertFirst(*this, [this] { Dismiss(); });
  platform::PlayTweens(self, true);
}

void MessagePopUp::SetText(std::string_view text) {
  if (m_labelText) m_labelText->Text(std::string(text));
}

void MessagePopUp::AddAcceptAction(platform::UIButton::Action action) {
  if (m_buttonAccept && action) m_buttonAccept->AddAction(*this, std::move(action));
}

void MessagePopUp::Dismiss() {
  if (dismissed_) return;
  // Set before the rest, so a second call, whether from a click or from code, neither calls Forget
  // nor destroys the object again.
  dismissed_ = true;
  // The click in progress still runs its remaining actions; later ones find the button off.
  if (m_buttonAccept) m_buttonAccept->Interactable(false);
  if (CustomPopUpsMNG* manager = CustomPopUpsMNG::Instance()) manager->Forget(*this);
  GetEngine().Destroy(GetGameObject());
}

void MessagePopUp::Describe(platform::ComponentType<MessagePopUp>&) {}
