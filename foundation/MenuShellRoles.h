#pragma once
// The menu shell's tab switches that lower screens use: to the shop (the career's widgets) and
// home (the match screen once a match is over). The shell sits above them, so they find it by the
// role it plays and never name it.

#include "platform/core/Component.h"

class MenuShellView : public platform::Component {
 public:
  virtual void OnStoreClick() = 0;
  virtual void OnHomeClick() = 0;
};
