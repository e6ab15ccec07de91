/*
 * Resolves a texture name to a shared texture that the widget holds on to, replacing any earlier
 * one with null when the name is empty or invalid, and registers that name as a property.
 */
#include "platform/ui/UITexture.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/storage/Resources.h"

namespace platform {

void UITexture::TextureName(const std::string& name) {
  texture_ = name.empty() || !Resources::IsValidName(name) ? nullptr : Resources::Current().GetTexture(name);
}

void UITexture::Describe(ComponentType<UITexture>& type) {
  type.Inherit<UIWidget>().Property<std::string>(
      "texture", [](const UITexture& t) { return t.TextureName(); },
      [](UITexture& t, std::string name) { t.TextureName(name); });
}

}  // namespace platform
