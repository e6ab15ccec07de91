#pragma once
// A widget that shows a texture of the 3D world, most often a render texture a camera draws a
// 3D object into (the kit preview, the podium, a memory card), stretched over its rectangle and
// tinted. A texture name it cannot find shows nothing.

#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/UIWidget.h"

namespace platform {

template <class>
class ComponentType;

class UITexture : public UIWidget {
 public:
  static void Describe(ComponentType<UITexture>& type);

  // The shared texture of that name (Resources::GetTexture); empty shows nothing.
  void TextureName(const std::string& name);
  std::string TextureName() const { return texture_ ? texture_->name : std::string(); }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace platform
