#pragma once
// Adds the input and interface systems to an engine, in the order the frame needs them (input
// state first, then the interface that reads it), and returns them.

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace platform {

struct InterfaceSystems {
  Input& input;
  UISystem& ui;
};

InterfaceSystems AddInterfaceSystems(Engine& engine);

}  // namespace platform
