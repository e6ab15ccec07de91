#include "platform/ui/InterfaceSystems.h"

#include <memory>

namespace platform {

InterfaceSystems AddInterfaceSystems(Engine& engine) {
  auto& input = static_cast<InputSystem&>(engine.AddSystem(std::make_unique<InputSystem>()));
  auto& ui = static_cast<UISystem&>(engine.AddSystem(std::make_unique<UISystem>()));
  return {input.State(), ui};
}

}  // namespace platform
