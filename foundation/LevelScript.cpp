/*
 * Derives a script's scene name from its type name and unloads the scene by that name.
 */
#include "foundation/LevelScript.h"

#include "platform/core/Engine.h"

std::string LevelScript::SceneNameOf(std::string_view typeName) {
  // Without an underscore, find gives npos and the whole name is kept.
  return std::string(typeName.substr(0, typeName.find('_')));
}

void LevelScript::OnWake() {
  OnLoad();
  SceneName = SceneNameOf(typeName_);
}

void LevelScript::Unload() {
  platform::Engine& engine = GetEngine();
  if (platform::Scene* scene = engine.FindScene(SceneName)) engine.UnloadScene(*scene);
}
