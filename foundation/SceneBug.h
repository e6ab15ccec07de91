#pragma once
// An empty component that scenes may carry; nothing refers to it.

#include "platform/core/Component.h"

class SceneBug : public platform::Component {
 protected:
  void OnStart() override {}
  void OnUpdate() override {}
};
