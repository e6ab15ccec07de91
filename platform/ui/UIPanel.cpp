/*
 * Combines a panel's alpha with that of the panels above it, sets its clipping rectangle and
 * registers its prefab fields.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace platform {

float UIPanel::FinalAlpha() const {
  float alpha = Enabled() ? alpha_ : 1.0f;
  // Stops at the nearest enabled panel, whose own FinalAlpha() covers the rest: 0.5 under 0.8
  // under 0.5 gives 0.2. Disabled panels are passed over, as if their alpha were 1.
  for (GameObject* object = GetGameObject().Parent(); object; object = object->Parent()) {
    if (const UIPanel* panel = object->GetComponent<UIPanel>(); panel && panel->Enabled()) {
      return alpha * panel->FinalAlpha();
    }
  }
  return alpha;
}

void UIPanel::Clip(Vector2 center, Vector2 size) {
  clipping_ = true;
  clipCenter_ = center;
  clipSize_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

void UIPanel::Describe(ComponentType<UIPanel>& type) {
  type.Property<float>(
          "alpha", [](const UIPanel& panel) { return panel.Alpha(); },
          [](UIPanel& panel, float alpha) { panel.Alpha(alpha); })
      .Field("depth", &UIPanel::depth_)
      .Field("clipping", &UIPanel::clipping_)
      .Field("clipCenter", &UIPanel::clipCenter_)
      .Field("clipSize", &UIPanel::clipSize_)
      .Field("clipOffset", &UIPanel::clipOffset_);
}

}  // namespace platform
