#pragma once
// A controller, as data ("Animation/Controllers/<Name>.json"): the parameters a figure's code
// writes, and per layer the states (a clip, or a 1D, 2D or directional blend of clips) with the
// transitions between them. Read whole against its clip set: a state without its clips, a condition on an
// unknown parameter or a transition to nowhere refuses the controller.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

// Names as the controller's code refers to them: the same name always gives the same number.
int AnimatorHash(std::string_view name);

enum class ParameterType { Float, Int, Bool, Trigger };

struct ControllerParameter {
  std::string name;
  int hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0.0f;  // a bool or trigger is set when not 0
};

struct BlendChild {
  float x = 0.0f;
  float y = 0.0f;
  const AnimationClip* clip = nullptr;
};

struct ControllerMotion {
  // A directional blend reads x as a heading in degrees (wrapping, [-180, 180)) and y as a speed:
  // it blends the two nearest headings by angle and, within each, the speeds as a 1D blend does.
  // A child at speed 0 is the standing motion of every heading.
  enum class Kind { Clip, Blend1D, Blend2D, BlendDirectional } kind = Kind::Clip;
  int parameterX = -1;  // index into the parameters
  int parameterY = -1;
  // One for a clip; by threshold for a 1D blend; by heading, then speed, for a directional blend.
  std::vector<BlendChild> children;
};

struct ControllerState {
  std::string name;  // the full path, "Locomotion.Idle"
  int fullPathHash = 0;
  int shortNameHash = 0;  // of the part after the last dot
  ControllerMotion motion;
  float speed = 1.0f;
  int speedParameter = -1;
};

struct TransitionCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = Mode::If;
  int parameter = 0;
  float threshold = 0.0f;
};

struct ControllerTransition {
  enum class From { State, Any, SubMachine } from = From::State;
  int fromState = -1;
  std::string fromPrefix;  // "Locomotion." for "Locomotion.*"
  int toState = 0;
  std::vector<TransitionCondition> conditions;
  std::optional<float> exitTime;
  float duration = 0.0f;
  float offset = 0.0f;
  bool toSelf = false;
};

struct ControllerLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<ControllerState> states;
  std::vector<ControllerTransition> transitions;  // those from "Any" first, then in file order

  int FindState(int hash) const;
};

struct AnimatorController {
  std::string name;
  std::shared_ptr<const ClipSet> clips;
  std::vector<ControllerParameter> parameters;
  std::vector<ControllerLayer> layers;

  int FindParameter(int hash) const;
};

// The controller in a file's text, its motions taken from the clip set `clips(name)` gives; or
// nullptr with `problem` naming the file and the spot (or the clip set's own problem).
using ClipSetSource =
    std::function<std::shared_ptr<const ClipSet>(std::string_view name, std::string& problem)>;
std::shared_ptr<const AnimatorController> ParseController(std::string name, std::string_view text,
                                                          const ClipSetSource& clips, std::string& problem);

}  // namespace platform
