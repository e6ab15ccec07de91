/*
 * Exposes the marker's side as an enum field, with a text name for each value.
 */
#include "plays3d/NPCType.h"

#include "platform/core/ComponentRegistry.h"

void NPCType::Describe(platform::ComponentType<NPCType>& type) {
  type.Enum("npcType", &NPCType::npcType,
            {{"Attacker", _npctype::Attacker}, {"Defender", _npctype::Defender}});
}
