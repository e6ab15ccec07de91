#include "menus/PopUpContextualGUI.h"

void PopUpContextualGUI::LaunchPopUp() {
  if (oPanel) oPanel->SetActive(true);
}

bool PopUpContextualGUI::IsShown() const { return oPanel && oPanel->ActiveSelf(); }
