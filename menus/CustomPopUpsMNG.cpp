/*
 * Builds message pop-ups from a prefab under this component's object and keeps a handle to the
 * latest one. OnWake publishes the component, and Instance hands out what was published. Showing a
 * second pop-up replaces the handle without dismissing the first.
 */
#include "menus/CustomPopUpsMNG.h"

#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticInstance.h"
#include "platform/storage/Resources.h"

CustomPopUpsMNG* CustomPopUpsMNG::Instance() { return platform::StaticInstance<CustomPopUpsMNG>::Get(); }

void CustomPopUpsMNG::OnWake() { platform::StaticInstance<CustomPopUpsMNG>::Publish(*this); }

::MessagePopUp* CustomPopUpsMNG::ShowMessagePopUp(std::string_view text,
                                                  platform::UIButton::Action acceptCallback) {
  platform::PrefabInstance built =
      platform::Resources::Current().InstantiatePrefab(MessagePopUp, &GetGameObject());
  ::MessagePopUp* popUp = built.root ? built.root->GetComponent<::MessagePopUp>() : nullptr;
  if (!popUp) {
    platform::LogError("CustomPopUpsMNG: the template " + MessagePopUp + " has no MessagePopUp");
    // A template that lacks the component has still put an object in the scene, so it is destroyed
    // before null is returned.
    if (built.root) GetEngine().Destroy(*built.root);
    return nullptr;
  }
  m_currentPopUp = popUp;
  popUp->SetText(text);
  popUp->AddAcceptAction(std::move(acceptCallback));
  return popUp;
}

void CustomPopUpsMNG::DismissPopUp() {
  if (::MessagePopUp* popUp = m_currentPopUp.Get()) popUp->Dismiss();
  m_currentPopUp = nullptr;
}

void CustomPopUpsMNG::Forget(const ::MessagePopUp& popUp) {
  // Only the remembered pop-up clears the handle; an older one that closes later must not drop its
  // successor.
  if (m_currentPopUp.Get() == &popUp) m_currentPopUp = nullptr;
}

void CustomPopUpsMNG::Describe(platform::ComponentType<CustomPopUpsMNG>& type) {
  type.Field("MessagePopUp", &CustomPopUpsMNG::MessagePopUp).Asset(platform::AssetKind::Prefab);
}
