#pragma once
// A training target (tagged "Dianas"): when the ball goes through it, it plays its hit tweens and
// the fireworks of its child "CFX_Firework" with the alert sound, then switches its own trigger
// off, so it reacts once until the play director puts it back. The ball itself ends the play.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/ContactListener.h"

class SoundMNG;

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

// What every target does when the ball hits it: its tweens forward and its fireworks.
void PlayTargetHit(platform::GameObject& target);

class DianasPrefab : public platform::Component, public platform::ContactListener {
 public:
  static constexpr const char* kFireworks = "CFX_Firework";

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void OnStart() override;

 private:
  platform::Handle<SoundMNG> m_soundMng;
};
