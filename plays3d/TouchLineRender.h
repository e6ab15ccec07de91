#pragma once
// A pointer line for test scenes: while the left pointer is down, each frame adds the point under
// it, 15 units in front of the main camera, to a glowing line that runs from yellow to red and
// tapers to nothing. The line is never cleared.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class LineRenderer;
template <class>
class ComponentType;
}  // namespace platform

class TouchLineRender : public platform::Component {
 public:
  static void Describe(platform::ComponentType<TouchLineRender>& type);

  static constexpr float kDepth = 15.0f;

  platform::Color c1 = platform::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
  platform::Color c2 = platform::Color(1.0f, 0.0f, 0.0f, 1.0f);

  const platform::LineRenderer* Line() const { return m_line.Get(); }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  platform::Handle<platform::LineRenderer> m_line;
};
