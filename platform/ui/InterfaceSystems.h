#pragma once
// Adds the input, interface and tween systems to an engine, in the order the frame needs them
// (input state first, then the interface that reads it), and returns them.

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/TweenSystem.h"
#include "platform/ui/UISystem.h"

namespace platform {

struct InterfaceSystems {
  Input& input;
  UISystem& ui;
  TweenSystem& tweens;
};

InterfaceSystems AddInterfaceSystems(Engine& engine);

}  // namespace platform
