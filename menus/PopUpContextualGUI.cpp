#include "menus/PopUpContextualGUI.h"

#include "platform/core/ComponentRegistry.h"

void PopUpContextualGUI::LaunchPopUp() {
  if (oPanel) oPanel->SetActive(true);
}

bool PopUpContextualGUI::IsShown() const { return oPanel && oPanel->ActiveSelf(); }

void PopUpContextualGUI::Describe(platform::ComponentType<PopUpContextualGUI>& type) {
  type
      .Field("oPanel", &PopUpContextualGUI::oPanel);
}
