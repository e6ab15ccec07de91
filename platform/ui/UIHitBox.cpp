/*
 * Registers the click area's size and centre as fields for prefabs.
 */
#include "platform/ui/UIHitBox.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

void UIHitBox::Describe(ComponentType<UIHitBox>& type) {
  type.Field("size", &UIHitBox::size_).Field("center", &UIHitBox::center_);
}

}  // namespace platform
