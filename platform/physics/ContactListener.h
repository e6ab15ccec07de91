#pragma once
// What a component implements to hear of contacts. The physics world tells every enabled
// component of a collider's object, and of the object of the body the collider is attached to,
// after the step that found them: triggers entering, staying in and leaving, and solid contacts
// beginning, going on and ending. A collider that is disabled or destroyed leaves its contacts
// without an exit; enabled again inside another collider, it enters anew.

#include "platform/physics/PhysicsTypes.h"

namespace platform {

class ContactListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  ContactListener() = default;
  ~ContactListener() = default;
};

}  // namespace platform
