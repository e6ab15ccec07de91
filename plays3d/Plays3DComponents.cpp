#include "plays3d/Plays3DComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "plays3d/BallRBCollisionTrigger.h"
#include "plays3d/BallShooter.h"
#include "plays3d/BallShooterBK.h"
#include "plays3d/BallTestLauncher.h"
#include "plays3d/DianaPrefabMod.h"
#include "plays3d/DianasPrefab.h"
#include "plays3d/NuevoLanzador.h"
#include "plays3d/RegateTouchControl.h"
#include "plays3d/SmoothLookCamera.h"
#include "plays3d/SwipeTrail.h"
#include "plays3d/TouchLineRender.h"
#include "plays3d/TouchSwipeLauncher.h"

namespace brivantix {

void RegisterPlays3DComponents(platform::ComponentRegistry& registry) {
  registry.Add<BallShooter>("BallShooter");
  registry.Add<BallShooterBK>("BallShooterBK");
  registry.Add<BallTestLauncher>("BallTestLauncher");
  registry.Add<DianasPrefab>("DianasPrefab");
  registry.Add<DianaPrefabMod>("DianaPrefabMod");
  registry.Add<NuevoLanzador>("NuevoLanzador");
  registry.Add<BallRBCollisionTrigger>("BallRBCollisionTrigger");
  registry.Add<RegateTouchControl>("RegateTouchControl");
  registry.Add<SmoothLookCamera>("SmoothLookCamera");
  registry.Add<TouchSwipeLauncher>("TouchSwipeLauncher");
  registry.Add<SwipeTrail>("SwipeTrail");
  registry.Add<TouchLineRender>("TouchLineRender");
}

}  // namespace brivantix
