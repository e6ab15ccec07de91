#include "plays3d/Plays3DComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "plays3d/BallShooter.h"
#include "plays3d/BallTestLauncher.h"

namespace brivantix {

void RegisterPlays3DComponents(platform::ComponentRegistry& registry) {
  registry.Add<BallShooter>("BallShooter");
  registry.Add<BallTestLauncher>("BallTestLauncher");
}

}  // namespace brivantix
