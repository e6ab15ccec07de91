#pragma once
// A platform layer that takes part in the frame (physics simulation, input, animation, tweens,
// rendering), in scene changes and in pause and quit (after the components hear of them). Systems
// run in the order they were added to the engine.

namespace platform {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PhysicsStep(float /*step*/) {}
  virtual void Input() {}
  virtual void Animate() {}
  virtual void Tweens() {}
  virtual void Render() {}
  virtual void Pause(bool /*paused*/) {}
  virtual void Quit() {}
  // After the frame's scene loads and unloads were carried out.
  virtual void ScenesChanged() {}
};

}  // namespace platform
