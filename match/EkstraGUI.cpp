/*
 * Wires a press of the object's own button to one fixed change of visibility, made through handles
 * that are registered by name in Describe.
 */
#include "match/EkstraGUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UIButton.h"

namespace {

// Objects the scene left unset are skipped.
void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

// Sets a fixed end state and does not toggle, so a second press changes nothing more.
void EkstraGUI::doEkstraGUI() {
  Show(partidoPanel1, false);
  Show(partidoPanel2, false);
  Show(partidoPanel3, false);
  Show(buttonActive, true);
  Show(buttonDeActive, false);
}

void EkstraGUI::OnWake() {
  // An object without a UIButton gets no action, and doEkstraGUI then runs only if called
  // directly.
  if (auto* button = GetGameObject().GetComponent<platform::UIButton>())
    button->AddAction(*this, [this] { doEkstraGUI(); });
}

void EkstraGUI::Describe(platform::ComponentType<EkstraGUI>& type) {
  type.Field("partidoPanel1", &EkstraGUI::partidoPanel1)
      .Field("partidoPanel2", &EkstraGUI::partidoPanel2)
      .Field("partidoPanel3", &EkstraGUI::partidoPanel3)
      .Field("buttonActive", &EkstraGUI::buttonActive)
      .Field("buttonDeActive", &EkstraGUI::buttonDeActive);
}
