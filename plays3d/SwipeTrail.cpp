/*
 * Draws by moving a trail renderer's object and tinting its trail. Restart prepares the trail,
 * AddSwipePoint moves it, and FadeTo runs one routine that changes m_alpha, the opacity that
 * SetAlpha copies to both ends of the streak.
 */
#include "plays3d/SwipeTrail.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

using platform::Color;
using platform::Vector3;

void SwipeTrail::InitSwipeTrail() {
  StopAllRoutines();
  // A stopped Fade does not reach the line that clears this flag, so it is cleared here.
  m_fading = false;
  ResetSwipeTrail();
}

void SwipeTrail::ResetSwipeTrail() { Restart(kSwipeAlpha); }

void SwipeTrail::InitDistanceTrail() {
  StopAllRoutines();
  m_fading = false;
  Restart(0.0f);
  FadeTo(kSwipeAlpha, kDistanceFadeSeconds);
}

void SwipeTrail::Restart(float alpha) {
  platform::TrailRenderer* trail = SwipeTrailReference.Get();
  if (!trail) return;
  platform::GameObject& point = trail->GetGameObject();
  point.SetActive(true);
  point.GetTransform().LocalPosition(Vector3::Zero());
  // Cleared after the jump back to the origin, so that the jump leaves no streak.
  trail->Clear();
  SetAlpha(alpha);
  trail->emitting = true;
}

void SwipeTrail::AddSwipePoint(const Vector3& point) {
  if (platform::TrailRenderer* trail = SwipeTrailReference.Get()) trail->GetTransform().Position(point);
}

void SwipeTrail::SetAlpha(float alpha) {
  m_alpha = alpha;
  if (platform::TrailRenderer* trail = SwipeTrailReference.Get()) {
    trail->startColor = Color(1.0f, 1.0f, 1.0f, alpha);
    trail->endColor = Color(1.0f, 1.0f, 1.0f, alpha);
  }
}

void SwipeTrail::FadeTo(float value, float time) {
  // Two fades at once would both write m_alpha and pull it towards different values.
  StopRoutine(m_fade);
  m_fade = StartRoutine(Fade(value, time));
}

platform::Routine SwipeTrail::Fade(float value, float time) {
  m_fading = true;
  const platform::Engine& engine = GetEngine();
  m_timeStart = static_cast<float>(engine.Time().elapsed);
  // Each frame closes part of the remaining gap, a larger part as the time runs out.
  for (float elapsed = 0.0f; elapsed <= time;) {
    elapsed = static_cast<float>(engine.Time().elapsed) - m_timeStart;
    const float share = time > 0.0f ? platform::math::Clamp01(elapsed / time) : 1.0f;
    // The share applies to what is left, not to the starting gap. Fading 0.7 to 0 over 0.5 s, with
    // frames at 0, 0.25 and 0.5 s, gives 0.7, 0.35 and 0; more frames make it drop sooner.
    SetAlpha(m_alpha + (value - m_alpha) * share);
    co_await platform::NextFrame{};
  }
  SetAlpha(value);
  m_fading = false;
  // Restart switches the object on again for the next streak.
  if (value <= 0.0f) {
    if (platform::TrailRenderer* trail = SwipeTrailReference.Get()) trail->GetGameObject().SetActive(false);
  }
}

void SwipeTrail::Describe(platform::ComponentType<SwipeTrail>& type) {
  type.Field("SwipeTrailReference", &SwipeTrail::SwipeTrailReference);
}
