#pragma once
// Renders a name into a shared texture: the name goes into a label among the generator's
// children, cut and upper-cased to fit a shirt's back, and once the label is laid out it is drawn
// into the target texture, which every shirt holding that texture then shows.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"

namespace platform {
template <class>
class ComponentType;
class UILabel;
}  // namespace platform

class NameRT_Generator : public platform::Component {
 public:
  // The fields a prefab sets; the target texture by its shared name ("RT_NamePlayer").
  static void Describe(platform::ComponentType<NameRT_Generator>& type);

  platform::Handle<platform::UILabel> Label;
  bool UpperCase = true;
  std::shared_ptr<platform::Texture> TargetTexture;
  std::string Name;
  int MAX_LENGTH_NAME = 11;

  void Render() { StartRoutine(RenderName()); }
  // What the label shows for a name: longer than MAX_LENGTH_NAME, it keeps one character fewer
  // than that, counted in characters.
  std::string TextoDe(const std::string& name) const;

 protected:
  void OnWake() override;
  void OnStart() override { Render(); }

 private:
  platform::Routine RenderName();

  std::string targetTextureName_;
};
