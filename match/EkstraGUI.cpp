#include "match/EkstraGUI.h"

namespace {

// Objects the scene left unset are skipped.
void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void EkstraGUI::doEkstraGUI() {
  Show(partidoPanel1, false);
  Show(partidoPanel2, false);
  Show(partidoPanel3, false);
  Show(buttonActive, true);
  Show(buttonDeActive, false);
}
