#pragma once
// Runs every tween, once a frame in the tween phase (after late update): the enabled component
// tweens, which sign themselves in and out as they are enabled and disabled, and the code tweens
// and sequences made here. Each advances by the frame's scaled time, or its real time when it
// ignores the time scale. Handlers may start, kill or destroy tweens and objects; what starts
// during the phase first moves in the next frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Installed.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Tween.h"

namespace platform {

class TweenSystem final : public EngineSystem, public Installed<TweenSystem> {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void Tweens() override;

  // Code tweens through the installed system (an empty handle, and a log line, without one).
  // Each moves from get()'s value when it starts to `to`, calling set() every step. Everything
  // made for `owner` dies with it: once it is destroyed nothing is read, set or called again.
  static TweenRef To(const Object& owner, std::function<float()> get, std::function<void(float)> set,
                     float to, float duration);
  static TweenRef To(const Object& owner, std::function<Vector3()> get,
                     std::function<void(const Vector3&)> set, const Vector3& to, float duration);
  static TweenRef To(const Object& owner, std::function<Color()> get, std::function<void(const Color&)> set,
                     const Color& to, float duration);
  static SequenceRef NewSequence(const Object& owner);
  // Kills the code tweens and sequences made for `owner`; returns how many.
  static int KillAll(const Object& owner, bool complete = false);

  // Enabled component tweens signed in, and code tweens and sequences still running.
  std::size_t ComponentTweenCount() const;
  std::size_t CodeTweenCount() const;

 private:
  friend class Tween;

  void Register(Tween& tween);
  void Unregister(Tween& tween);
  TweenRef Add(std::shared_ptr<tweening::Node> node);
  void Compact();

  std::vector<Tween*> tweens_;
  std::vector<std::shared_ptr<tweening::Node>> nodes_;
  std::size_t holes_ = 0;
  int running_ = 0;
};

}  // namespace platform
