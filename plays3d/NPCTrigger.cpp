/*
 * Looks up the parent's footballer once at start and forwards entering colliders to him; with no
 * footballer they are dropped.
 */
#include "plays3d/NPCTrigger.h"

#include "platform/core/GameObject.h"
#include "plays3d/NPCBaseController.h"

void NPCTrigger::OnStart() {
  platform::GameObject* parent = GetGameObject().Parent();
  m_npc = parent ? parent->GetComponent<NPCBaseController>() : nullptr;
}

void NPCTrigger::OnTriggerEnter(platform::Collider& other) {
  if (NPCBaseController* npc = m_npc.Get()) npc->OnNpcTriggerEnter(other);
}
