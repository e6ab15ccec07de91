#pragma once
// On the footballer's trigger child: hands every collider that enters the trigger to the
// footballer on its parent.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/ContactListener.h"

class NPCBaseController;

class NPCTrigger : public platform::Component, public platform::ContactListener {
 public:
  platform::Handle<NPCBaseController> m_npc;

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void OnStart() override;
};
