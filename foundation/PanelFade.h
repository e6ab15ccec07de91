#pragma once
// How the game's pop-ups and panels fade in: one step per physics step while the owner's flag is
// set, alpha += (1 - alpha) x clamp01(fixed step x speed), snapping to 1 once past 0.998. Each
// panel has its own speed.

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/UIPanel.h"

// One step of the fade; false once the panel is fully shown.
inline bool FadeInStep(platform::UIPanel& panel, float speed) {
  const float alpha = panel.Alpha();
  const float next = alpha + (1.0f - alpha) * platform::math::Clamp01(platform::Time::FixedStep() * speed);
  if (next > 0.998f) {
    panel.Alpha(1.0f);
    return false;
  }
  panel.Alpha(next);
  return true;
}
