/*
 * Creates the input, interface and tween systems, gives them to the engine and returns references,
 * with the input state in place of its system.
 */
#include "platform/ui/InterfaceSystems.h"

#include <memory>

namespace platform {

InterfaceSystems AddInterfaceSystems(Engine& engine) {
  auto& input = static_cast<InputSystem&>(engine.AddSystem(std::make_unique<InputSystem>()));
  auto& ui = static_cast<UISystem&>(engine.AddSystem(std::make_unique<UISystem>()));
  auto& tweens = static_cast<TweenSystem&>(engine.AddSystem(std::make_unique<TweenSystem>()));
  return {input.State(), ui, tweens};
}

}  // namespace platform
