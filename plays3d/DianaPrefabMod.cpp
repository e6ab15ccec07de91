/*
 * Filters trigger contacts by the ball's tag and hands its own object to the shared hit effect,
 * keeping no state.
 */
#include "plays3d/DianaPrefabMod.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "plays3d/BallShooter.h"
#include "plays3d/DianasPrefab.h"

void DianaPrefabMod::OnTriggerEnter(platform::Collider& other) {
  if (other.GetGameObject().CompareTag(BallShooter::kTag)) PlayTargetHit(GetGameObject());
}
