#pragma once
// The textures the game paints in code instead of shipping images: the stadium's advertising
// banners (four messages stacked as quarters of one strip, which the boards scroll through), the
// soft dot particles are drawn with, the kit patterns (opaque where the pattern colour shows) and
// the render textures cameras draw into, by name with their sizes.

#include <string_view>

#include "platform/render/Texture.h"

namespace platform::textures {

// Fills `texture` for a name it knows and returns true; false, leaving it as it was, otherwise.
bool Paint(std::string_view name, Texture& texture);

}  // namespace platform::textures
