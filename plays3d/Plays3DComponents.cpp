/*
 * Binds the string names that prefabs use for the 3D plays' components to their C++ classes, in a
 * registry that the caller passes in and that nothing here holds on to.
 */
#include "plays3d/Plays3DComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "plays3d/BallRBCollisionTrigger.h"
#include "plays3d/BallShooter.h"
#include "plays3d/BallShooterBK.h"
#include "plays3d/BallTestLauncher.h"
#include "plays3d/BocadillosManager.h"
#include "plays3d/DianaPrefabMod.h"
#include "plays3d/DianasPrefab.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/LookCameraBocadillo.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/NPCBaseController.h"
#include "plays3d/NPCTrigger.h"
#include "plays3d/NPCType.h"
#include "plays3d/NuevoLanzador.h"
#include "plays3d/RegateTouchControl.h"
#include "plays3d/SmoothLookCamera.h"
#include "plays3d/SwipeTrail.h"
#include "plays3d/TouchLineRender.h"
#include "plays3d/TouchSwipeLauncher.h"

namespace brivantix {

// Run this before anything looks one of these names up in the registry. A new component that a
// prefab should name needs its header included above and a line of its own here.
void RegisterPlays3DComponents(platform::ComponentRegistry& registry) {
  // The string is the key and stands apart from the class: a class can be renamed in C++ while its
  // string stays, but changing a string cuts off the prefabs that still use the old one.
  registry.Add<BallShooter>("BallShooter");
  registry.Add<MoveIAController>("MoveIAController");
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
  registry.Add<IAComunicator>("IAComunicator");
  registry.Add<NPCBaseController>("NPCBaseController");
  registry.Add<NPCTrigger>("NPCTrigger");
  registry.Add<NPCType>("NPCType");
  registry.Add<BocadillosManager>("BocadillosManager");
  registry.Add<LookCameraBocadillo>("LookCameraBocadillo");
}

}  // namespace brivantix
