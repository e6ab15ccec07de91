/*
 * Delays the player name's render and exposes the generator field to prefabs.
 */
#include "foundation/NameGen_LS.h"

#include "platform/core/ComponentRegistry.h"

void NameGen_LS::RenderPlayerName() {
  Invoke("renderPlayerName", 0.1f, [this] {
    // Tested when the delay ends, not when the call is made.
    if (NameGen_Player) NameGen_Player->Render();
  });
}

void NameGen_LS::Describe(platform::ComponentType<NameGen_LS>& type) {
  type.Field("NameGen_Player", &NameGen_LS::NameGen_Player);
}
