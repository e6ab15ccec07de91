#pragma once
// The level script of "NameGen", the scene that renders the player's name into the shirt texture
// "RT_NamePlayer". Callers set the player generator's name first, then ask for the render.

#include "foundation/LevelScript.h"
#include "foundation/NameRT_Generator.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class NameGen_LS : public LevelScript {
 public:
  NameGen_LS() : LevelScript("NameGen_LS") {}
  static void Describe(platform::ComponentType<NameGen_LS>& type);
  // Empty while the scene is not loaded (the tests' menu alone, a prefab shown by itself).
  static NameGen_LS* Instance() { return platform::StaticInstance<NameGen_LS>::Get(); }

  platform::Handle<NameRT_Generator> NameGen_Player;

  // The player generator renders 0.1 s later.
  void RenderPlayerName();

 protected:
  void OnWake() override {
    LevelScript::OnWake();
    platform::StaticInstance<NameGen_LS>::Publish(*this);
  }
  void OnLoad() override {}
};
