/*
 * Builds the object chain an interface tree hangs from, and keeps the interface system's list of
 * roots in step as roots are switched on and off.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace platform {

GameObject& UIRoot::Create(std::string name, int cameraDepth, GameObject* parent) {
  GameObject& root = Engine::Current().CreateObject(std::move(name), parent);
  root.AddComponent<UIRoot>();
  GameObject& camera = root.CreateChild("Camera");
  camera.AddComponent<UICamera>().Depth(cameraDepth);
  return camera.CreateChild("Anchor");
}

void UIRoot::OnEnabled() {
  if (UISystem::IsInstalled()) UISystem::Current().roots_.emplace_back(this);
}

void UIRoot::OnDisabled() {
  if (!UISystem::IsInstalled()) return;
  auto& roots = UISystem::Current().roots_;
  // Handles whose root is already gone are swept out in the same pass as this one.
  std::erase_if(roots, [this](const Handle<UIRoot>& root) { return !root || root.Get() == this; });
}

void UICamera::Describe(ComponentType<UICamera>& type) { type.Field("depth", &UICamera::depth_); }

}  // namespace platform
