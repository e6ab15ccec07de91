#pragma once
// The toasts by message code, as the managers below the menus reach them.

#include "platform/core/Component.h"

class Toasts : public platform::Component {
 public:
  virtual void NewNotification(int code) = 0;
};
