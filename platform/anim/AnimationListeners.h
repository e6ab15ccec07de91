#pragma once
// What a figure's components implement to hear from its animator: the events its clips raise,
// and the inverse-kinematics pass, where they set the look-at and hand goals for this frame.

#include <string_view>

namespace platform {

class Animator;

struct AnimationEvent {
  std::string_view handler;
  std::string_view clip;
  float time = 0.0f;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string_view stringParameter;
};

class AnimationEventListener {
 public:
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;

 protected:
  ~AnimationEventListener() = default;
};

class AnimatorIKListener {
 public:
  virtual void OnAnimatorIK(Animator& animator, int layer) = 0;

 protected:
  ~AnimatorIKListener() = default;
};

}  // namespace platform
