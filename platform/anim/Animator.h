#pragma once
// Plays a controller on a figure: parameters written by the figure's code (floats plain or
// damped, ints, bools, triggers), per layer a state machine whose transitions cross-fade, root
// motion that moves the object, curves of the clips that drive float parameters, events raised at clip times
// to the object's components (AnimationListeners.h), the pose written into the bone objects named after the
// skeleton's bones, and an inverse-kinematics pass for the head's look-at and the hands' goals.
//
// It updates once per frame, in the frame's animation phase (after the updates and routines,
// before the late updates), by the frame's scaled time times its speed. A figure without a
// controller that loads stands in its rest pose and ignores what is asked of it.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanSkeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

template <class T>
class ComponentType;
class GameObject;

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  float normalizedTime = 0.0f;  // goes on past 1 for a clip that has ended, and counts the loops
  float length = 0.0f;          // seconds at speed 1
  float speed = 1.0f;
  bool loop = false;
  std::string_view name;  // empty when there is no such state

  bool IsName(std::string_view stateName) const;
};

enum class AvatarIKGoal { LeftHand, RightHand };

class Animator final : public Component {
 public:
  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // The controller by name ("Animation/Controllers/<name>.json"); false, leaving the figure
  // without one, when it does not load.
  bool Controller(std::string_view name);
  void Controller(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& GetController() const { return controller_; }
  const std::string& ControllerName() const { return controllerName_; }

  float Speed() const { return speed_; }
  void Speed(float speed);
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void ApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

  // Parameters, by name or hash. Unknown ones, or ones of another type, are ignored (and read 0).
  void SetFloat(int hash, float value);
  // Eased towards the value over about dampTime seconds (a critically damped spring, advanced by
  // deltaTime); a damp time of 0 sets it at once.
  void SetFloat(int hash, float value, float dampTime, float deltaTime);
  float GetFloat(int hash) const;
  void SetInteger(int hash, int value);
  int GetInteger(int hash) const;
  void SetBool(int hash, bool value);
  bool GetBool(int hash) const;
  void SetTrigger(int hash);
  void ResetTrigger(int hash);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

  int LayerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state a transition under way goes to; an empty info when none is.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // The full-path hash of the state the layer plays, 0 for none. Unlike the infos it works out
  // no blend, so code that checks the state every physics step can afford it.
  int CurrentStateHash(int layer) const;
  // Jumps to the state (by full path or hash) at a normalized time, ending any transition.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);

  // Set from OnAnimatorIK; read when the pass runs, and cleared after each frame.
  void SetLookAtWeight(float weight);
  void SetLookAtPosition(const Vector3& position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  // The look-at goal as set so far for this frame's pass (weight 0 once the pass has run).
  float LookAtWeight() const { return lookAt_.weight; }
  const Vector3& LookAtPosition() const { return lookAt_.position; }

  // The bone objects below the animator's object, found by their names.
  GameObject* Bone(HumanBone bone) const;
  // The root motion of the last update, in the world.
  const Vector3& DeltaPosition() const { return deltaPosition_; }
  const Quaternion& DeltaRotation() const { return deltaRotation_; }

  // One update by `delta` scaled seconds (the animation system calls it each frame).
  void Advance(float delta);

  static void Describe(ComponentType<Animator>& type);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct ParameterValue {
    float value = 0.0f;     // ints and flags too
    float velocity = 0.0f;  // of the damping
  };
  struct Playing {
    int state = -1;
    float normalized = 0.0f;  // every clip of a blend is at the same point of its own length
    bool fresh = false;       // just entered: an event at its very start is still to come
  };
  struct LayerRun {
    Playing current;
    Playing next;  // while a transition is under way
    float elapsed = 0.0f;
    float duration = 0.0f;

    // How far the transition has gone over to the next state: 0 without one.
    float Blend() const {
      if (next.state < 0) return 0.0f;
      return duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    }
  };
  struct Weighted {
    const AnimationClip* clip;
    float weight;
  };
  struct PendingEvent {
    const AnimationClip* clip;
    const ClipEvent* event;
  };
  struct IKGoal {
    float weight = 0.0f;
    Vector3 position;
  };

  void Reset();
  const ControllerLayer& Layer(int layer) const;
  int Parameter(int hash, std::initializer_list<ParameterType> types) const;
  float StateSpeed(const ControllerState& state) const;
  float StateLength(const ControllerState& state) const;
  static float BlendLength(const std::vector<Weighted>& blend);
  // The clips of a state and their weights, summing to 1.
  void Blend(const ControllerState& state, std::vector<Weighted>& out) const;
  static void BlendByHeading(const ControllerMotion& motion, float heading, float speed,
                             std::vector<Weighted>& out);
  AnimatorStateInfo Info(int layer, const Playing& playing) const;
  bool Holds(const ControllerTransition& transition, const ControllerLayer& layer, const Playing& playing,
             float previousNormalized) const;
  void StartTransition(int layer, const ControllerTransition& transition);
  void Step(int layer, Playing& playing, float delta, float weight, bool rootMotion);
  void RaiseEvents(const AnimationClip& clip, float from, float to, bool fresh);
  void AccumulateRoot(const AnimationClip& clip, float from, float to, float weight);
  void DriveCurves();
  void Pose();
  void BindBones();
  void RunIK();

  std::shared_ptr<const AnimatorController> controller_;
  std::string controllerName_;
  float speed_ = 1.0f;
  bool applyRootMotion_ = true;
  std::vector<ParameterValue> parameters_;
  std::vector<LayerRun> layers_;
  std::array<Handle<GameObject>, kHumanBoneCount> bones_{};
  std::uint64_t bonesBoundAt_ = ~0ull;
  Vector3 hipsRest_;
  Vector3 deltaPosition_;
  Quaternion deltaRotation_ = Quaternion::Identity();
  Vector3 rootLocal_;  // this update's root motion, in the figure's frame
  float rootYaw_ = 0.0f;
  IKGoal lookAt_;
  std::array<IKGoal, 2> hands_{};
  std::vector<Weighted> scratch_;
  std::vector<std::pair<float, float>> curveSums_;  // per parameter: weighted values, weights
  std::vector<PendingEvent> pendingEvents_;
};

}  // namespace platform
