/*
 * Finds the director by casting the tagged object's components in turn and taking the first match.
 * The component's handle is kept beside the plain pointer so that Get can notice its removal.
 */
#include "plays3d/PlayDirector.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

PlayDirectorRef PlayDirectorRef::Find(platform::Engine& engine) {
  PlayDirectorRef found;
  platform::GameObject* manager = engine.FindWithTag("3DManager");
  if (!manager) return found;
  for (platform::Component* component : manager->GetComponents<platform::Component>()) {
    if (auto* director = dynamic_cast<PlayDirector*>(component)) {
      found.component_ = component;
      found.director_ = director;
      break;
    }
  }
  return found;
}
