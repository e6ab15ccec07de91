#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/anim/AnimationData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform {

AnimationSystem::AnimationSystem(Resources& resources) : resources_(resources) { Install(this); }

AnimationSystem::~AnimationSystem() {
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

AnimationSystem& AnimationSystem::AddTo(Engine& engine, Resources& resources) {
  return static_cast<AnimationSystem&>(engine.AddSystem(std::make_unique<AnimationSystem>(resources)));
}

const std::set<std::string, std::less<>>& AnimationSystem::Handlers() {
  if (handlers_) return *handlers_;
  handlers_.emplace();
  std::string problem;
  anim::DataReader reader(std::string(anim::kHandlersFile), problem);
  const std::optional<std::string> text =
      resources_.HasFile(anim::kHandlersFile) ? resources_.ReadFile(anim::kHandlersFile) : std::nullopt;
  std::optional<JsonTree> tree = text ? reader.Parse(*text) : std::nullopt;
  const auto list = tree && tree->Root().IsObject() ? tree->Root().Find("handlers") : std::nullopt;
  if (list && list->IsArray()) {
    for (JsonTree::Value name : *list) {
      if (name.IsString() && !name.String().empty()) handlers_->emplace(name.String());
    }
  } else if (text) {
    if (problem.empty()) reader.Fail("wants {\"handlers\": [names]}");
    LogError(problem);
  }
  return *handlers_;
}

std::shared_ptr<const ClipSet> AnimationSystem::LoadClipSet(std::string_view name, std::string& problem) {
  if (auto found = clipSets_.find(name); found != clipSets_.end()) return found->second;
  const std::string file = anim::ClipSetFile(name);
  const std::optional<std::string> text = resources_.HasFile(file) ? resources_.ReadFile(file) : std::nullopt;
  if (!text) {
    problem = file + ": missing";
    return nullptr;
  }
  std::optional<ClipSet> set = ParseClipSet(std::string(name), *text, Handlers(), problem);
  if (!set) return nullptr;
  auto shared = std::make_shared<const ClipSet>(std::move(*set));
  clipSets_.emplace(std::string(name), shared);
  return shared;
}

std::shared_ptr<const AnimatorController> AnimationSystem::ReadController(std::string_view name,
                                                                          std::string& problem) {
  const std::string file = anim::ControllerFile(name);
  const std::optional<std::string> text = resources_.HasFile(file) ? resources_.ReadFile(file) : std::nullopt;
  if (!text) {
    problem = file + ": missing";
    return nullptr;
  }
  return ParseController(
      std::string(name), *text,
      [this](std::string_view set, std::string& why) { return LoadClipSet(set, why); }, problem);
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(std::string_view name) {
  if (auto found = controllers_.find(name); found != controllers_.end()) return found->second;
  if (refused_.contains(name)) return nullptr;
  std::string problem;
  std::shared_ptr<const AnimatorController> controller = ReadController(name, problem);
  if (!controller) {
    LogError(problem);
    refused_.emplace(name);
    return nullptr;
  }
  controllers_.emplace(std::string(name), controller);
  return controller;
}

std::vector<std::string> AnimationSystem::CheckShippedData() {
  std::vector<std::string> problems;
  auto each = [&](std::string_view folder, auto check) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(resources_.DataRoot() / folder, error)) {
      if (entry.path().extension() != ".json") continue;
      std::string problem;
      check(entry.path().stem().string(), problem);
      if (!problem.empty()) problems.push_back(problem);
    }
  };
  each("Animation/Clips", [&](const std::string& name, std::string& problem) {
    std::optional<std::string> text = resources_.ReadFile(anim::ClipSetFile(name));
    if (text) ParseClipSet(name, *text, Handlers(), problem);
  });
  each("Animation/Controllers",
       [&](const std::string& name, std::string& problem) { ReadController(name, problem); });
  return problems;
}

void AnimationSystem::Animate() {
  const float delta = Engine::Current().Time().delta;
  // By index: an event may enable or disable animators, which only take effect next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count && i < animators_.size(); ++i) {
    if (Animator* animator = animators_[i]) animator->Advance(delta);
  }
  std::erase(animators_, nullptr);
}

void AnimationSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
}

}  // namespace platform
