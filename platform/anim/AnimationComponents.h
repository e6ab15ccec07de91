#pragma once
// The animation components in a registry, so that templates name a figure and its controller as
// data.

namespace platform {

class ComponentRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace platform
