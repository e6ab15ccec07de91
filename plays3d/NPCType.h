#pragma once
// A marker the play templates put on their footballers; nothing in the game reads it.

#include "platform/core/Component.h"

namespace platform {
template <class>
class ComponentType;
}

class NPCType : public platform::Component {
 public:
  enum class _npctype : int { Attacker = 0, Defender = 1 };

  static void Describe(platform::ComponentType<NPCType>& type);

  _npctype npcType = _npctype::Attacker;
};
