#pragma once
// The streak a swipe leaves on the grass: a trail renderer behind a drawing point that the swipe
// moves from ground point to ground point, white and see-through, fading away when the swipe ends.
// The launcher's maximum-distance arc is drawn the same way, by a second one moved along the arc.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class TrailRenderer;
template <class>
class ComponentType;
}  // namespace platform

class SwipeTrail : public platform::Component {
 public:
  static void Describe(platform::ComponentType<SwipeTrail>& type);

  static constexpr float kSwipeAlpha = 0.7f;
  static constexpr float kDistanceFadeSeconds = 1.0f;

  // The trail drawn behind the drawing point (its object).
  platform::Handle<platform::TrailRenderer> SwipeTrailReference;

  // A fresh trail for a new swipe: any fade stopped, the drawing point shown back at its local
  // origin, the old streak cleared, emitting at kSwipeAlpha.
  void InitSwipeTrail();
  // A fresh arc that fades in to kSwipeAlpha over kDistanceFadeSeconds.
  void InitDistanceTrail();
  // InitSwipeTrail without stopping a fade that runs.
  void ResetSwipeTrail();
  void AddSwipePoint(const platform::Vector3& point);
  // Eases the trail's alpha to `value` over `time` seconds; at 0 or below the drawing point is
  // hidden at the end.
  void FadeTo(float value, float time);

  float Alpha() const { return m_alpha; }
  bool Fading() const { return m_fading; }

 private:
  void Restart(float alpha);
  void SetAlpha(float alpha);
  platform::Routine Fade(float value, float time);

  platform::RoutineHandle m_fade;
  bool m_fading = false;
  float m_timeStart = 0.0f;
  float m_alpha = kSwipeAlpha;
};
