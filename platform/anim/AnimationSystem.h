#pragma once
// The animation phase of the frame: every enabled animator advances by the frame's scaled time,
// in the order they were enabled, and the controllers, clip sets and handler names the game ships
// are loaded here once and shared. One system is installed at a time.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Installed.h"

namespace platform {

class Animator;
class Engine;
class Resources;

class AnimationSystem final : public EngineSystem, public Installed<AnimationSystem> {
 public:
  explicit AnimationSystem(Resources& resources);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem& AddTo(Engine& engine, Resources& resources);

  // Loaded at the first request and shared; nullptr, with one error naming the file and the spot,
  // when it is missing or refused (and again nullptr, without a second line, later).
  std::shared_ptr<const AnimatorController> LoadController(std::string_view name);
  std::shared_ptr<const ClipSet> LoadClipSet(std::string_view name, std::string& problem);
  const std::set<std::string, std::less<>>& Handlers();

  // Every shipped controller and clip set read afresh; one line per file refused.
  std::vector<std::string> CheckShippedData();

  void Animate() override;
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  std::shared_ptr<const AnimatorController> ReadController(std::string_view name, std::string& problem);

  Resources& resources_;
  std::optional<std::set<std::string, std::less<>>> handlers_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>> clipSets_;
  std::set<std::string, std::less<>> refused_;
  std::vector<Animator*> animators_;
};

}  // namespace platform
