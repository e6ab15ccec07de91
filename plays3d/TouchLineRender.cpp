/*
 * Creates a line object at the start and lengthens it from the shared pointer snapshot. The handle
 * to the line is looked up anew each frame, so drawing simply stops if the line is gone.
 */
#include "plays3d/TouchLineRender.h"

#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "plays3d/SwipePointer.h"

void TouchLineRender::OnStart() {
  platform::GameObject& object = GetEngine().CreateObject("Line");
  auto& line = object.AddComponent<platform::LineRenderer>();
  line.MaterialName("ParticleAdditive");
  line.additive = true;
  line.startColor = c1;
  line.endColor = c2;
  line.startWidth = 0.1f;
  line.endWidth = 0.0f;
  m_line = &line;
}

void TouchLineRender::OnUpdate() {
  platform::LineRenderer* line = m_line.Get();
  const platform::Camera* camera = platform::Camera::Main();
  const SwipePointer pointer = SwipePointer::Read();
  if (!line || !camera || !(pointer.pressed || pointer.held)) return;
  // Works on a copy of the points and hands the whole list back, so the cost of a frame grows with
  // the length of the line.
  std::vector<platform::Vector3> points = line->Positions();
  points.push_back(camera->ScreenToWorldPoint({pointer.position.x, pointer.position.y, kDepth}));
  line->SetPositions(points);
}

void TouchLineRender::Describe(platform::ComponentType<TouchLineRender>& type) {
  type.Field("c1", &TouchLineRender::c1).Field("c2", &TouchLineRender::c2);
}
