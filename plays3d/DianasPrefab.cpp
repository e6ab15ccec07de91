/*
 * Holds the hit effect shared by the training targets, and the target that reacts once. Its
 * trigger handler ignores everything but the ball, plays the effect, then sounds the alert through
 * the manager looked up at start.
 */
#include "plays3d/DianasPrefab.h"

#include "foundation/SoundMNG.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Tween.h"
#include "plays3d/BallShooter.h"

void PlayTargetHit(platform::GameObject& target) {
  platform::PlayTweens(target, true, 0, false);
  // The fireworks child is optional: without it only the tweens play.
  if (platform::GameObject* fireworks = target.FindChild(DianasPrefab::kFireworks, true)) {
    for (platform::ParticleSystem* effect :
         fireworks->GetComponentsInChildren<platform::ParticleSystem>(true)) {
      effect->Play();
    }
  }
}

void DianasPrefab::OnStart() {
  if (platform::GameObject* sound = GetEngine().Find("/SoundManager"))
    m_soundMng = sound->GetComponent<SoundMNG>();
}

void DianasPrefab::OnTriggerEnter(platform::Collider& other) {
  if (!other.GetGameObject().CompareTag(BallShooter::kTag)) return;
  PlayTargetHit(GetGameObject());
  if (SoundMNG* sound = m_soundMng.Get()) sound->SoundAlerta1();
  // Covers the colliders on this object only, not those of its children.
  for (platform::Collider* collider : GetGameObject().GetComponents<platform::Collider>())
    collider->Enabled(false);
}
