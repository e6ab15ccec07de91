#pragma once
// The 3D plays' components that prefabs name.

namespace platform {
class ComponentRegistry;
}

namespace brivantix {

void RegisterPlays3DComponents(platform::ComponentRegistry& registry);

}  // namespace brivantix
