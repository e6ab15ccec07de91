#pragma once
// Base of the scene scripts that know their own scene. The scene name is the concrete script's
// type name up to its first underscore ("NameGen_LS" -> "NameGen").

#include <string>
#include <string_view>

#include "platform/core/Component.h"

class LevelScript : public platform::Component {
 public:
  std::string SceneName;
  bool IsLoaded = false;
  bool EnableDebug = true;

  // Unloads every loaded scene named SceneName.
  void Unload();

  static std::string SceneNameOf(std::string_view typeName);

 protected:
  // C++ has no type names at run time, so each script states its own.
  explicit LevelScript(std::string_view typeName) : typeName_(typeName) {}
  virtual void OnLoad() = 0;
  void OnWake() override;

 private:
  std::string typeName_;
};
