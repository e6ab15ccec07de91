#include "platform/anim/AnimationComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/anim/HumanoidFigure.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator");
  registry.Add<HumanoidFigure>("HumanoidFigure");
  registry.Add<BodyPart>("BodyPart");
  registry.Add<ClipAnimation>("ClipAnimation");
}

}  // namespace platform
