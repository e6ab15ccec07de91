#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/AnimationListeners.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {

constexpr float kMaxLookAtDegrees = 70.0f;

// Accumulates weighted rotations as one sum; near-equal poses blend well enough this way and it
// costs a few multiplies per bone.
void AddWeighted(Quaternion& sum, const Quaternion& q, float w) {
  const float sign = Quaternion::Dot(sum, q) < 0.0f ? -w : w;
  sum.x += q.x * sign;
  sum.y += q.y * sign;
  sum.z += q.z * sign;
  sum.w += q.w * sign;
}

Quaternion Normalized(const Quaternion& sum) {
  const float length = std::sqrt(Quaternion::Dot(sum, sum));
  if (length < 1e-8f) return Quaternion::Identity();
  return {sum.x / length, sum.y / length, sum.z / length, sum.w / length};
}

GameObject* FindByName(GameObject& object, std::string_view name) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject* child = object.Child(i);
    if (child->Name() == name) return child;
    if (GameObject* deeper = FindByName(*child, name)) return deeper;
  }
  return nullptr;
}

// The normalized span (from, to] cut into pieces within one loop each (0..1 in the clip); a
// piece that begins a new loop includes its start.
template <class Piece>
void ForEachLoopPiece(float from, float to, bool loop, Piece piece) {
  if (!loop) {
    piece(std::clamp(from, 0.0f, 1.0f), std::clamp(to, 0.0f, 1.0f), false);
    return;
  }
  for (float lap = std::floor(from); lap < to; lap += 1.0f) {
    const bool newLap = lap > from;
    piece(std::max(from, lap) - lap, std::min(to, lap + 1.0f) - lap, newLap);
  }
}

// Where a clip stands at a state's normalized time: a loop wraps, a clip that has ended holds.
float ClipTime(const AnimationClip& clip, float normalized) {
  return (clip.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0f, 1.0f)) * clip.length;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (name.empty()) return false;
  const int hash = AnimatorHash(stateName);
  return hash == fullPathHash || hash == shortNameHash;
}

// ---------------------------------------------------------------------------------------------
// Set-up and parameters

bool Animator::Controller(std::string_view name) {
  controllerName_ = std::string(name);
  std::shared_ptr<const AnimatorController> loaded = AnimationSystem::Current().LoadController(name);
  const bool found = loaded != nullptr;
  Controller(std::move(loaded));
  return found;
}

void Animator::Controller(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

void Animator::Reset() {
  parameters_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const ControllerParameter& parameter : controller_->parameters) {
    parameters_.push_back({parameter.type == ParameterType::Trigger ? 0.0f : parameter.defaultValue, 0.0f});
  }
  for (const ControllerLayer& layer : controller_->layers) {
    LayerRun run;
    run.current = {layer.defaultState, 0.0f, true};
    layers_.push_back(run);
  }
}

void Animator::Speed(float speed) {
  if (std::isfinite(speed) && speed >= 0.0f) speed_ = speed;
}

int Animator::Parameter(int hash, std::initializer_list<ParameterType> types) const {
  if (!controller_) return -1;
  const int index = controller_->FindParameter(hash);
  if (index < 0) return -1;
  const ParameterType type = controller_->parameters[static_cast<std::size_t>(index)].type;
  return std::find(types.begin(), types.end(), type) == types.end() ? -1 : index;
}

void Animator::SetFloat(int hash, float value) {
  const int index = Parameter(hash, {ParameterType::Float});
  if (index < 0 || !std::isfinite(value)) return;
  parameters_[static_cast<std::size_t>(index)] = {value, 0.0f};
}

void Animator::SetFloat(int hash, float value, float dampTime, float deltaTime) {
  const int index = Parameter(hash, {ParameterType::Float});
  if (index < 0 || !std::isfinite(value)) return;
  if (!(dampTime > 0.0f)) return SetFloat(hash, value);
  ParameterValue& held = parameters_[static_cast<std::size_t>(index)];
  held.value = math::SmoothDamp(held.value, value, held.velocity, dampTime,
                                std::numeric_limits<float>::infinity(), std::max(0.0f, deltaTime));
}

float Animator::GetFloat(int hash) const {
  const int index = Parameter(hash, {ParameterType::Float});
  return index < 0 ? 0.0f : parameters_[static_cast<std::size_t>(index)].value;
}

void Animator::SetInteger(int hash, int value) {
  const int index = Parameter(hash, {ParameterType::Int});
  if (index >= 0) parameters_[static_cast<std::size_t>(index)].value = static_cast<float>(value);
}

int Animator::GetInteger(int hash) const {
  const int index = Parameter(hash, {ParameterType::Int});
  return index < 0 ? 0 : static_cast<int>(parameters_[static_cast<std::size_t>(index)].value);
}

void Animator::SetBool(int hash, bool value) {
  const int index = Parameter(hash, {ParameterType::Bool});
  if (index >= 0) parameters_[static_cast<std::size_t>(index)].value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int hash) const {
  const int index = Parameter(hash, {ParameterType::Bool, ParameterType::Trigger});
  return index >= 0 && parameters_[static_cast<std::size_t>(index)].value != 0.0f;
}

void Animator::SetTrigger(int hash) {
  const int index = Parameter(hash, {ParameterType::Trigger});
  if (index >= 0) parameters_[static_cast<std::size_t>(index)].value = 1.0f;
}

void Animator::ResetTrigger(int hash) {
  const int index = Parameter(hash, {ParameterType::Trigger});
  if (index >= 0) parameters_[static_cast<std::size_t>(index)].value = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// States

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }

const ControllerLayer& Animator::Layer(int layer) const {
  return controller_->layers[static_cast<std::size_t>(layer)];
}

float Animator::StateSpeed(const ControllerState& state) const {
  const float scale =
      state.speedParameter >= 0 ? parameters_[static_cast<std::size_t>(state.speedParameter)].value : 1.0f;
  return state.speed * scale;
}

void Animator::Blend(const ControllerState& state, std::vector<Weighted>& out) const {
  out.clear();
  const auto& children = state.motion.children;
  const auto value = [this](int parameter) { return parameters_[static_cast<std::size_t>(parameter)].value; };
  switch (state.motion.kind) {
    case ControllerMotion::Kind::Clip:
      out.push_back({children.front().clip, 1.0f});
      return;
    case ControllerMotion::Kind::Blend1D: {
      const float at = value(state.motion.parameterX);
      if (at <= children.front().x) return out.push_back({children.front().clip, 1.0f});
      if (at >= children.back().x) return out.push_back({children.back().clip, 1.0f});
      for (std::size_t i = 1; i < children.size(); ++i) {
        if (at < children[i].x) {
          const float t = (at - children[i - 1].x) / (children[i].x - children[i - 1].x);
          out.push_back({children[i - 1].clip, 1.0f - t});
          out.push_back({children[i].clip, t});
          return;
        }
      }
      return;
    }
    case ControllerMotion::Kind::Blend2D: {
      // By inverse squared distance; a point on a child is that child alone.
      const Vector2 at(value(state.motion.parameterX), value(state.motion.parameterY));
      float total = 0.0f;
      for (const BlendChild& child : children) {
        const float distance = (Vector2(child.x, child.y) - at).SqrMagnitude();
        if (distance < 1e-10f) {
          out.clear();
          return out.push_back({child.clip, 1.0f});
        }
        out.push_back({child.clip, 1.0f / distance});
        total += 1.0f / distance;
      }
      for (Weighted& weighted : out) weighted.weight /= total;
      return;
    }
    case ControllerMotion::Kind::BlendDirectional:
      return BlendByHeading(state.motion, value(state.motion.parameterX), value(state.motion.parameterY),
                            out);
  }
}

void Animator::BlendByHeading(const ControllerMotion& motion, float heading, float speed,
                              std::vector<Weighted>& out) {
  const auto& children = motion.children;
  const auto add = [&out](const AnimationClip* clip, float weight) {
    if (weight <= 0.0f) return;
    for (Weighted& weighted : out) {
      if (weighted.clip == clip) {
        weighted.weight += weight;
        return;
      }
    }
    out.push_back({clip, weight});
  };
  const BlendChild* standing = nullptr;
  for (const BlendChild& child : children) {
    if (child.y == 0.0f) standing = &child;
  }
  // The headings either side of the one asked for, round the circle.
  heading -= 360.0f * std::floor((heading + 180.0f) / 360.0f);
  const BlendChild* below = nullptr;
  const BlendChild* above = nullptr;
  const BlendChild* first = nullptr;
  const BlendChild* last = nullptr;
  for (const BlendChild& child : children) {
    if (child.y == 0.0f) continue;
    if (!first) first = &child;
    if (!last || child.x != last->x) last = &child;
    if (child.x <= heading && (!below || child.x != below->x)) below = &child;
    if (child.x > heading && !above) above = &child;
  }
  if (!first) return add(standing->clip, 1.0f);
  if (!below) below = last;
  if (!above) above = first;
  // Within one heading, the speeds blend as a 1D blend does, the standing motion at speed 0.
  const auto column = [&](float x, float weight) {
    const BlendChild* slower = standing;
    for (const BlendChild& child : children) {
      if (child.y == 0.0f || child.x != x) continue;
      if (speed < child.y) {
        if (!slower) return add(child.clip, weight);
        const float t = (speed - slower->y) / (child.y - slower->y);
        add(slower->clip, weight * (1.0f - std::max(t, 0.0f)));
        return add(child.clip, weight * std::max(t, 0.0f));
      }
      slower = &child;
    }
    add(slower->clip, weight);
  };
  if (below->x == above->x) return column(below->x, 1.0f);
  float span = above->x - below->x;
  float past = heading - below->x;
  if (span < 0.0f) span += 360.0f;
  if (past < 0.0f) past += 360.0f;
  const float t = past / span;
  column(below->x, 1.0f - t);
  column(above->x, t);
}

float Animator::StateLength(const ControllerState& state) const {
  std::vector<Weighted> blend;
  Blend(state, blend);
  return BlendLength(blend);
}

float Animator::BlendLength(const std::vector<Weighted>& blend) {
  float length = 0.0f;
  for (const Weighted& weighted : blend) length += weighted.clip->length * weighted.weight;
  return length;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& playing) const {
  AnimatorStateInfo info;
  if (playing.state < 0) return info;
  const ControllerState& state = Layer(layer).states[static_cast<std::size_t>(playing.state)];
  info.fullPathHash = state.fullPathHash;
  info.shortNameHash = state.shortNameHash;
  info.normalizedTime = playing.normalized;
  info.length = StateLength(state);
  info.speed = StateSpeed(state);
  info.loop = state.motion.children.front().clip->loop;
  info.name = state.name;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return Info(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

int Animator::CurrentStateHash(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  const int state = layers_[static_cast<std::size_t>(layer)].current.state;
  return state < 0 ? 0 : Layer(layer).states[static_cast<std::size_t>(state)].fullPathHash;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Play(StringToHash(state), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (layer < 0 || layer >= LayerCount()) return;
  const ControllerLayer& states = Layer(layer);
  int found = states.FindState(stateHash);
  for (std::size_t i = 0; found < 0 && i < states.states.size(); ++i) {
    if (states.states[i].shortNameHash == stateHash) found = static_cast<int>(i);
  }
  if (found < 0) return;
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  run.current = {found, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f, true};
  run.next = {};
}

// ---------------------------------------------------------------------------------------------
// The update

bool Animator::Holds(const ControllerTransition& transition, const ControllerLayer& layer,
                     const Playing& playing, float previousNormalized) const {
  switch (transition.from) {
    case ControllerTransition::From::State:
      if (playing.state != transition.fromState) return false;
      break;
    case ControllerTransition::From::Any:
      if (transition.toState == playing.state && !transition.toSelf) return false;
      break;
    case ControllerTransition::From::SubMachine:
      if (!layer.states[static_cast<std::size_t>(playing.state)].name.starts_with(transition.fromPrefix))
        return false;
      if (transition.toState == playing.state && !transition.toSelf) return false;
      break;
  }
  if (transition.exitTime) {
    const float exit = *transition.exitTime;
    const float now = playing.normalized;
    if (now < exit) return false;
    const bool loop =
        layer.states[static_cast<std::size_t>(playing.state)].motion.children.front().clip->loop;
    // A loop passes its exit time once in each loop.
    if (loop && previousNormalized >= exit &&
        std::floor(now - exit) <= std::floor(previousNormalized - exit)) {
      return false;
    }
  }
  for (const TransitionCondition& condition : transition.conditions) {
    const float value = parameters_[static_cast<std::size_t>(condition.parameter)].value;
    using Mode = TransitionCondition::Mode;
    bool holds = false;
    switch (condition.mode) {
      case Mode::If:
        holds = value != 0.0f;
        break;
      case Mode::IfNot:
        holds = value == 0.0f;
        break;
      case Mode::Greater:
        holds = value > condition.threshold;
        break;
      case Mode::Less:
        holds = value < condition.threshold;
        break;
      case Mode::Equals:
        holds = value == condition.threshold;
        break;
      case Mode::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::StartTransition(int layer, const ControllerTransition& transition) {
  for (const TransitionCondition& condition : transition.conditions) {
    if (controller_->parameters[static_cast<std::size_t>(condition.parameter)].type ==
        ParameterType::Trigger) {
      parameters_[static_cast<std::size_t>(condition.parameter)].value = 0.0f;
    }
  }
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  run.next = {transition.toState, transition.offset, true};
  run.elapsed = 0.0f;
  run.duration = transition.duration;
  if (run.duration <= 0.0f) {
    run.current = run.next;
    run.next = {};
  }
}

void Animator::RaiseEvents(const AnimationClip& clip, float from, float to, bool fresh) {
  if (clip.events.empty()) return;
  ForEachLoopPiece(from, to, clip.loop, [&](float start, float end, bool newLap) {
    const bool fromStart = newLap || (fresh && start == 0.0f);
    for (const ClipEvent& event : clip.events) {
      const float at = event.time / clip.length;
      if ((fromStart ? at >= start : at > start) && at <= end) pendingEvents_.push_back({&clip, &event});
    }
    fresh = false;
  });
}

void Animator::AccumulateRoot(const AnimationClip& clip, float from, float to, float weight) {
  if (clip.rootPosition.Empty() && clip.rootYaw.Empty()) return;
  ForEachLoopPiece(from, to, clip.loop, [&](float start, float end, bool) {
    const float t0 = start * clip.length;
    const float t1 = end * clip.length;
    const float yaw0 = clip.RootYawAt(t0);
    // The clip's displacement is in its frame at its start; the figure faces yaw0 past that now.
    const Vector3 moved =
        Quaternion::Euler(0.0f, -yaw0, 0.0f) * (clip.RootPositionAt(t1) - clip.RootPositionAt(t0));
    rootLocal_ += Quaternion::Euler(0.0f, rootYaw_, 0.0f) * moved * weight;
    rootYaw_ += (clip.RootYawAt(t1) - yaw0) * weight;
  });
}

void Animator::Step(int layer, Playing& playing, float delta, float weight, bool rootMotion) {
  const ControllerState& state = Layer(layer).states[static_cast<std::size_t>(playing.state)];
  Blend(state, scratch_);
  const float length = BlendLength(scratch_);
  const float from = playing.normalized;
  const float to = length > 0.0f ? from + delta * StateSpeed(state) / length : from;
  const Weighted* dominant = nullptr;
  for (const Weighted& child : scratch_) {
    if (!dominant || child.weight > dominant->weight) dominant = &child;
    if (rootMotion) AccumulateRoot(*child.clip, from, to, child.weight * weight);
  }
  if (dominant && weight > 0.0f) RaiseEvents(*dominant->clip, from, to, playing.fresh);
  playing.normalized = to;
  playing.fresh = false;
}

void Animator::Advance(float delta) {
  if (!controller_ || layers_.empty()) return;
  delta *= speed_;
  rootLocal_ = Vector3::Zero();
  rootYaw_ = 0.0f;
  pendingEvents_.clear();
  for (int layer = 0; layer < LayerCount(); ++layer) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const bool root = layer == 0;
    if (run.next.state >= 0) {
      const float blend = run.Blend();
      Step(layer, run.current, delta, 1.0f - blend, root);
      Step(layer, run.next, delta, blend, root);
      run.elapsed += delta;
      if (run.elapsed >= run.duration) {
        run.current = run.next;
        run.next = {};
      }
      continue;
    }
    const float previous = run.current.normalized;
    Step(layer, run.current, delta, 1.0f, root);
    const ControllerLayer& states = Layer(layer);
    for (const ControllerTransition& transition : states.transitions) {
      if (Holds(transition, states, run.current, previous)) {
        StartTransition(layer, transition);
        break;
      }
    }
  }
  Transform& transform = GetTransform();
  const Quaternion facing = transform.Rotation();
  deltaPosition_ = facing * rootLocal_;
  deltaRotation_ = Quaternion::Euler(0.0f, rootYaw_, 0.0f);
  if (applyRootMotion_) {
    transform.Position(transform.Position() + deltaPosition_);
    transform.Rotation(facing * deltaRotation_);
  }
  DriveCurves();
  Pose();
  RunIK();
  // Raised last, so that a handler that plays another state or destroys the figure finds the
  // update done.
  // The clips stay alive even if a handler gives the figure another controller.
  const std::shared_ptr<const AnimatorController> playing = controller_;
  std::vector<PendingEvent> raising;
  raising.swap(pendingEvents_);
  GameObject& object = GetGameObject();
  for (const PendingEvent& pending : raising) {
    const AnimationEvent event{pending.event->handler,        pending.clip->name,
                               pending.event->time,           pending.event->intParameter,
                               pending.event->floatParameter, pending.event->stringParameter};
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      Component* component = object.ComponentAt(i);
      if (!component || !component->IsActiveAndEnabled()) continue;
      if (auto* listener = dynamic_cast<AnimationEventListener*>(component))
        listener->OnAnimationEvent(event);
    }
  }
  // The buffer goes back for the next frame, keeping its room.
  if (pendingEvents_.empty()) pendingEvents_.swap(raising);
}

// ---------------------------------------------------------------------------------------------
// Pose and inverse kinematics

// Weighted over every playing clip that has a curve for the parameter (by the transition's blend
// and the layer's weight); a parameter no playing clip drives keeps what it was last given.
void Animator::DriveCurves() {
  curveSums_.assign(parameters_.size(), {0.0f, 0.0f});
  bool driven = false;
  for (int layer = 0; layer < LayerCount(); ++layer) {
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const float blend = run.Blend();
    const float layerWeight = layer == 0 ? 1.0f : Layer(layer).weight;
    auto sample = [&](const Playing& playing, float weight) {
      if (playing.state < 0 || weight <= 0.0f) return;
      Blend(Layer(layer).states[static_cast<std::size_t>(playing.state)], scratch_);
      for (const Weighted& child : scratch_) {
        const float time = ClipTime(*child.clip, playing.normalized);
        for (const ClipCurve& curve : child.clip->curves) {
          const int index = Parameter(curve.hash, {ParameterType::Float});
          if (index < 0) continue;
          const float w = child.weight * weight * layerWeight;
          curveSums_[static_cast<std::size_t>(index)].first += curve.values.Sample(time) * w;
          curveSums_[static_cast<std::size_t>(index)].second += w;
          driven = true;
        }
      }
    };
    sample(run.current, 1.0f - blend);
    sample(run.next, blend);
  }
  if (!driven) return;
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (curveSums_[i].second > 0.0f) parameters_[i] = {curveSums_[i].first / curveSums_[i].second, 0.0f};
  }
}

void Animator::BindBones() {
  // Again after any re-parenting, and while a bone is missing (a figure may build them later).
  const std::uint64_t revision = GetEngine().HierarchyRevision();
  if (revision == bonesBoundAt_ &&
      std::all_of(bones_.begin(), bones_.end(), [](const auto& bone) { return bool(bone); })) {
    return;
  }
  bonesBoundAt_ = revision;
  GameObject* hips = Bone(HumanBone::Hips);
  for (int i = 0; i < kHumanBoneCount; ++i) {
    bones_[static_cast<std::size_t>(i)] =
        FindByName(GetGameObject(), kHumanBones[static_cast<std::size_t>(i)].name);
  }
  // The clips move the hips from where the figure laid them out (its size may differ).
  if (GameObject* bound = Bone(HumanBone::Hips); bound && bound != hips)
    hipsRest_ = bound->GetTransform().LocalPosition();
}

GameObject* Animator::Bone(HumanBone bone) const { return bones_[static_cast<std::size_t>(bone)].Get(); }

void Animator::Pose() {
  BindBones();
  std::array<Quaternion, kHumanBoneCount> pose;
  pose.fill(Quaternion::Identity());
  Vector3 hips;
  for (int layer = 0; layer < LayerCount(); ++layer) {
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const float blend = run.Blend();
    std::array<Quaternion, kHumanBoneCount> sum;
    sum.fill(Quaternion(0, 0, 0, 0));
    std::array<bool, kHumanBoneCount> touched{};
    Vector3 layerHips;
    bool hipsTouched = false;
    auto sample = [&](const Playing& playing, float weight) {
      if (playing.state < 0 || weight <= 0.0f) return;
      Blend(Layer(layer).states[static_cast<std::size_t>(playing.state)], scratch_);
      for (const Weighted& child : scratch_) {
        const AnimationClip& clip = *child.clip;
        const float w = child.weight * weight;
        const float normalized = clip.loop ? playing.normalized - std::floor(playing.normalized)
                                           : std::clamp(playing.normalized, 0.0f, 1.0f);
        const float time = normalized * clip.length;
        for (int bone = 0; bone < kHumanBoneCount; ++bone) {
          const auto& track = clip.bones[static_cast<std::size_t>(bone)];
          touched[static_cast<std::size_t>(bone)] |= !track.Empty();
          AddWeighted(sum[static_cast<std::size_t>(bone)],
                      track.Empty() ? Quaternion::Identity() : track.Sample(time), w);
        }
        if (!clip.hipsOffset.Empty()) {
          layerHips += clip.hipsOffset.Sample(time) * w;
          hipsTouched = true;
        }
      }
    };
    sample(run.current, 1.0f - blend);
    sample(run.next, blend);
    const float layerWeight = layer == 0 ? 1.0f : Layer(layer).weight;
    for (int bone = 0; bone < kHumanBoneCount; ++bone) {
      const auto index = static_cast<std::size_t>(bone);
      // The base layer poses every bone; a later one only those its clips animate.
      if (layer == 0) {
        pose[index] = Normalized(sum[index]);
      } else if (touched[index]) {
        pose[index] = Quaternion::Slerp(pose[index], Normalized(sum[index]), layerWeight);
      }
    }
    if (layer == 0) {
      hips = layerHips;
    } else if (hipsTouched) {
      hips = Vector3::Lerp(hips, layerHips, layerWeight);
    }
  }
  for (int bone = 0; bone < kHumanBoneCount; ++bone) {
    GameObject* object = bones_[static_cast<std::size_t>(bone)].Get();
    if (!object) continue;
    Transform& transform = object->GetTransform();
    transform.LocalRotation(pose[static_cast<std::size_t>(bone)]);
    if (bone == static_cast<int>(HumanBone::Hips)) transform.LocalPosition(hipsRest_ + hips);
  }
}

void Animator::SetLookAtWeight(float weight) {
  lookAt_.weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void Animator::SetLookAtPosition(const Vector3& position) {
  if (position.IsFinite()) lookAt_.position = position;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  hands_[static_cast<std::size_t>(goal)].weight =
      std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
  if (position.IsFinite()) hands_[static_cast<std::size_t>(goal)].position = position;
}

namespace {

// Turns the upper and lower bone of a limb so that its end reaches `target` (or as near as the
// limb's length allows), keeping the bend on the side it was.
void ReachWithLimb(Transform& upper, Transform& lower, Transform& end, const Vector3& target) {
  const Vector3 a = upper.Position();
  const Vector3 b = lower.Position();
  const Vector3 c = end.Position();
  const float upperLength = Vector3::Distance(a, b);
  const float lowerLength = Vector3::Distance(b, c);
  if (upperLength < 1e-5f || lowerLength < 1e-5f) return;
  Vector3 toTarget = target - a;
  const float reach = std::clamp(toTarget.Magnitude(), std::fabs(upperLength - lowerLength) + 1e-4f,
                                 upperLength + lowerLength - 1e-4f);
  const Vector3 direction = toTarget.Normalized();
  if (direction.SqrMagnitude() == 0.0f) return;
  // Where the joint goes: on the old bend's side of the line to the target.
  Vector3 bend = (b - a) - Vector3::Project(b - a, direction);
  if (bend.SqrMagnitude() < 1e-8f) bend = Vector3::Cross(direction, Vector3::Right());
  if (bend.SqrMagnitude() < 1e-8f) bend = Vector3::Cross(direction, Vector3::Forward());
  bend = bend.Normalized();
  const float along =
      (upperLength * upperLength + reach * reach - lowerLength * lowerLength) / (2.0f * reach);
  const float across = std::sqrt(std::max(0.0f, upperLength * upperLength - along * along));
  const Vector3 joint = a + direction * along + bend * across;
  upper.Rotation(Quaternion::FromToRotation(b - a, joint - a) * upper.Rotation());
  const Vector3 newEnd = end.Position();
  const Vector3 newJoint = lower.Position();
  const Vector3 goal = a + direction * reach;
  lower.Rotation(Quaternion::FromToRotation(newEnd - newJoint, goal - newJoint) * lower.Rotation());
}

}  // namespace

void Animator::RunIK() {
  GameObject& object = GetGameObject();
  bool listened = false;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    if (!component || !component->IsActiveAndEnabled()) continue;
    if (auto* listener = dynamic_cast<AnimatorIKListener*>(component)) {
      listener->OnAnimatorIK(*this, 0);
      listened = true;
    }
  }
  if (!listened) return;
  if (GameObject* head = Bone(HumanBone::Head); head && lookAt_.weight > 0.0f) {
    Transform& transform = head->GetTransform();
    const Quaternion current = transform.Rotation();
    const Vector3 toTarget = lookAt_.position - transform.Position();
    if (toTarget.SqrMagnitude() > 1e-8f) {
      const Quaternion wanted = Quaternion::LookRotation(toTarget, current * Vector3::Up());
      const float angle = Quaternion::Angle(current, wanted);
      const float limit = angle > kMaxLookAtDegrees ? kMaxLookAtDegrees / angle : 1.0f;
      transform.Rotation(Quaternion::Slerp(current, wanted, lookAt_.weight * limit));
    }
  }
  const std::array<std::array<HumanBone, 3>, 2> arms{{
      {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
      {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
  }};
  for (std::size_t side = 0; side < arms.size(); ++side) {
    const IKGoal& goal = hands_[side];
    GameObject* upper = Bone(arms[side][0]);
    GameObject* lower = Bone(arms[side][1]);
    GameObject* hand = Bone(arms[side][2]);
    if (goal.weight <= 0.0f || !upper || !lower || !hand) continue;
    const Vector3 target = Vector3::Lerp(hand->GetTransform().Position(), goal.position, goal.weight);
    ReachWithLimb(upper->GetTransform(), lower->GetTransform(), hand->GetTransform(), target);
  }
  // Goals hold for one pass: the listeners set them again each frame.
  lookAt_.weight = 0.0f;
  for (IKGoal& goal : hands_) goal.weight = 0.0f;
}

// ---------------------------------------------------------------------------------------------

void Animator::OnEnabled() { AnimationSystem::Current().Add(*this); }

void Animator::OnDisabled() { AnimationSystem::Current().Remove(*this); }

void Animator::Describe(ComponentType<Animator>& type) {
  type.Property<std::string>(
          "controller", [](const Animator& a) { return a.ControllerName(); },
          [](Animator& a, std::string name) { return a.Controller(name); })
      .Property<bool>(
          "applyRootMotion", [](const Animator& a) { return a.ApplyRootMotion(); },
          [](Animator& a, bool apply) { a.ApplyRootMotion(apply); })
      .Property<float>(
          "speed", [](const Animator& a) { return a.Speed(); },
          [](Animator& a, float speed) { a.Speed(speed); });
}

}  // namespace platform
