#pragma once
// The achievements screen. Only its two exclamation badges exist so far: they show while an
// achieved reward waits to be collected.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class LogrosGUI : public platform::Component {
 public:
  platform::Handle<platform::GameObject> ExclamacionLogros, ExclamacionMenu;
  bool bRecompensasPendientes = false;  // set by the achievements record when one is achieved

  void VerLogrosExclamacion() {
    if (ExclamacionLogros) ExclamacionLogros->SetActive(bRecompensasPendientes);
    if (ExclamacionMenu) ExclamacionMenu->SetActive(bRecompensasPendientes);
  }
};
