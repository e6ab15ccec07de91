#pragma once
// The render components in a registry, so that scenes and templates describe cameras, lights and
// what is drawn as data.

namespace platform {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
