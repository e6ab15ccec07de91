#pragma once
// A training target that reacts to every hit of the ball (its tweens and fireworks), without a
// sound, and stays switched on.

#include "platform/core/Component.h"
#include "platform/physics/ContactListener.h"

class DianaPrefabMod : public platform::Component, public platform::ContactListener {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
};
