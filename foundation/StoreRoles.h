#pragma once
// The shop screen's lifestyle tab, a door into the shop that lower screens open. The shop sits
// above the career, so the career's widgets find it by the role it plays and never name it. The
// shell's own tab switch to the shop is in MenuShellRoles.h.

#include "platform/core/Component.h"

// The shop screen's page of luxury goods.
class LifestyleStoreView : public platform::Component {
 public:
  virtual void OnLifestyleClick() = 0;
};
