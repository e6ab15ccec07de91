/*
 * Turns the JSON text of an animator controller into a checked AnimatorController, and supplies
 * the name hash and the lookups by hash. ParseController parses the text and hands the tree to
 * ControllerReader, which fetches the clip set first, then reads parameters, then layers, because
 * later parts refer to earlier ones. References by name become indexes or clip pointers during
 * reading, so a misspelt name fails the load. A failing step returns false up through its callers,
 * and ParseController then returns null instead of the half-filled controller.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationData.h"

namespace platform {

int AnimatorHash(std::string_view name) {
  // FNV-1a: stable across runs and machines, so a hash computed once stays good.
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    // Plain char may be signed; without the cast a byte of 0x80 or more would sign-extend and flip
    // the upper 24 bits, giving another hash on platforms where char is unsigned.
    hash ^= static_cast<unsigned char>(c);
    // Unsigned overflow wraps modulo 2^32, which the algorithm counts on.
    hash *= 16777619u;
  }
  // Hashes from 2^31 up come out negative, 4294967295 as -1 for instance, so a negative hash is an
  // ordinary value and no sign of failure.
  return static_cast<int>(hash);
}

// Linear search that returns the index of the first match, or -1. ReadLayer also asks it before
// adding a state, which keeps the hashes within a layer unique.
int ControllerLayer::FindState(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].fullPathHash == hash) return static_cast<int>(i);
  }
  return -1;
}

// Works on the list as filled so far, so during reading it finds the parameters already added;
// ReadParameters uses that to refuse repeats. Gives -1 when nothing matches.
int AnimatorController::FindParameter(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

namespace {

using anim::DataReader;
using Json = JsonTree::Value;

constexpr std::array<std::pair<std::string_view, ParameterType>, 4> kTypes{{
    {"float", ParameterType::Float},
    {"int", ParameterType::Int},
    {"bool", ParameterType::Bool},
    {"trigger", ParameterType::Trigger},
}};

// Fills one controller from one tree. The helpers that return an index or a pointer report the
// problem themselves and give -1 or null, so their callers just return false.
class ControllerReader {
 public:
  ControllerReader(DataReader& reader, AnimatorController& controller)
      : reader_(reader), controller_(controller) {}

  // Sections are looked up by key, so their order in the file does not matter, but the order of
  // reading here does: blends need clips and parameters, conditions need parameters. Unknown
  // top-level keys are looked for last, so a fault inside a section is reported ahead of them.
  bool Read(const Json& root, const ClipSetSource& clips, std::string& problem) {
    if (!root.IsObject()) return reader_.Fail("wants an object");
    const auto set = root.Find("clips");
    if (!set || !set->IsString()) {
      auto at = reader_.At("clips");
      return reader_.Fail("wants the name of a clip set");
    }
    // The source is given problem directly, which is why a null set returns false without a Fail
    // of its own.
    controller_.clips = clips(set->String(), problem);
    if (!controller_.clips) return false;
    // Parameters may be left out; transitions then have nothing to put in a condition, so each
    // needs an exit time.
    if (auto parameters = root.Find("parameters")) {
      auto at = reader_.At("parameters");
      if (!ReadParameters(*parameters)) return false;
    }
    const auto layers = root.Find("layers");
    auto at = reader_.At("layers");
    if (!layers || !layers->IsArray() || layers->Size() == 0) return reader_.Fail("wants an array of layers");
    int index = 0;
    for (Json layer : *layers) {
      auto inner = reader_.At(std::to_string(index++));
      if (!ReadLayer(layer)) return false;
    }
    for (Json entry : root) {
      const std::string_view key = entry.Key();
      if (key != "clips" && key != "parameters" && key != "layers") {
        auto spot = reader_.At(key);
        return reader_.Fail("unknown key");
      }
    }
    return true;
  }

 private:
  bool ReadParameters(const Json& parameters) {
    if (!parameters.IsObject()) return reader_.Fail("wants an object of parameters by name");
    for (Json entry : parameters) {
      auto at = reader_.At(entry.Key());
      ControllerParameter parameter;
      parameter.name = std::string(entry.Key());
      parameter.hash = AnimatorHash(parameter.name);
      // The comparison is by hash, so two different names that collide are refused as well; later
      // lookups could not tell them apart.
      if (parameter.name.empty() || controller_.FindParameter(parameter.hash) >= 0) {
        return reader_.Fail("an empty or repeated name");
      }
      // An entry that is not an object yields no type and so ends in the same message as an
      // unknown type.
      const auto type = entry.IsObject() ? entry.Find("type") : std::nullopt;
      auto known = std::find_if(kTypes.begin(), kTypes.end(),
                                [&](const auto& named) { return type && named.first == type->String(); });
      if (known == kTypes.end()) return reader_.Fail("wants a type: float, int, bool or trigger");
      parameter.type = known->second;
      for (Json field : entry) {
        auto inner = reader_.At(field.Key());
        if (field.Key() == "type") continue;
        if (field.Key() != "default") return reader_.Fail("unknown key");
        // Defaults of the four types share one number field, so true is kept as 1 and false as 0.
        if (field.IsBool()) {
          parameter.defaultValue = field.Bool() ? 1.0f : 0.0f;
        } else if (!reader_.Number(field, parameter.defaultValue)) {
          return false;
        }
      }
      // The position in this list is the index that blends, states and conditions store, so the
      // list must not be reordered after this.
      controller_.parameters.push_back(std::move(parameter));
    }
    return true;
  }

  // Resolves a name to its index and checks that its type is among those the caller can use: float
  // for blends and speeds, any of the four for conditions.
  int Parameter(const Json& name, std::initializer_list<ParameterType> types) {
    const int found = name.IsString() ? controller_.FindParameter(AnimatorHash(name.String())) : -1;
    if (found < 0) {
      reader_.Fail("names no parameter of the controller: " + name.Dump());
      return -1;
    }
    const ParameterType type = controller_.parameters[static_cast<std::size_t>(found)].type;
    if (std::find(types.begin(), types.end(), type) == types.end()) {
      reader_.Fail("the parameter " + name.Dump() + " is of another type");
      return -1;
    }
    return found;
  }

  // Needs controller_.clips to be set, which Read does before anything else. The pointer comes
  // from that set, so the set has to live as long as the motions that hold it.
  const AnimationClip* Clip(const Json& name) {
    const AnimationClip* clip = name.IsString() ? controller_.clips->Find(name.String()) : nullptr;
    if (!clip) reader_.Fail("names no clip of the set \"" + controller_.clips->name + "\": " + name.Dump());
    return clip;
  }

  // The caller sets motion.kind beforehand, as it decides the key names and the shape of a child:
  // [threshold, clip] for 1D, [x, y, clip] for 2D, [heading, speed, clip] for directional.
  bool ReadBlend(const Json& blend, ControllerMotion& motion) {
    using Kind = ControllerMotion::Kind;
    const bool twoD = motion.kind != Kind::Blend1D;
    const bool directional = motion.kind == Kind::BlendDirectional;
    const std::string_view xKey = directional ? "direction" : twoD ? "x" : "parameter";
    const std::string_view yKey = directional ? "speed" : "y";
    if (!blend.IsObject()) return reader_.Fail("wants an object");
    for (Json field : blend) {
      auto at = reader_.At(field.Key());
      const std::string_view key = field.Key();
      if (key == xKey) {
        if ((motion.parameterX = Parameter(field, {ParameterType::Float})) < 0) return false;
      } else if (twoD && key == yKey) {
        if ((motion.parameterY = Parameter(field, {ParameterType::Float})) < 0) return false;
      } else if (key == "motions") {
        if (!field.IsArray() || field.Size() == 0) return reader_.Fail("wants an array of motions");
        int index = 0;
        for (Json child : field) {
          auto inner = reader_.At(std::to_string(index++));
          const std::size_t numbers = twoD ? 2 : 1;
          if (!child.IsArray() || child.Size() != numbers + 1) {
            return reader_.Fail(directional ? "wants [heading, speed, clip]"
                                : twoD      ? "wants [x, y, clip]"
                                            : "wants [threshold, clip]");
          }
          BlendChild made;
          std::size_t part = 0;
          // The numbers come first and the clip last: in [90, 1.5, clip], part 0 goes to x, part 1
          // to y and part 2 is looked up as a clip. The size check above guarantees that the clip
          // is reached.
          for (Json value : child) {
            if (part < numbers) {
              if (!reader_.Number(value, part == 0 ? made.x : made.y)) return false;
            } else if (!(made.clip = Clip(value))) {
              return false;
            }
            ++part;
          }
          // Comparing with the last child is enough because 1D children are appended in file
          // order. Thresholds 0, 1, 1 fail at the third, since equal ones would leave a span of no
          // width between neighbours.
          if (!twoD && !motion.children.empty() && made.x <= motion.children.back().x) {
            return reader_.Fail("thresholds must increase");
          }
          if (directional && !AddHeading(motion, made)) return false;
          if (!directional) motion.children.push_back(made);
        }
      } else {
        return reader_.Fail("unknown key");
      }
    }
    // Checked after the loop because the keys may come in any order; an index still negative means
    // its key never appeared.
    if (motion.parameterX < 0 || (twoD && motion.parameterY < 0) || motion.children.empty()) {
      return reader_.Fail(directional ? "a directional blend wants direction, speed and motions"
                          : twoD      ? "a 2D blend wants x, y and motions"
                                      : "a 1D blend wants a parameter and motions");
    }
    return true;
  }

  // Kept in order of heading, then speed, so that the animator finds neighbours in one pass.
  bool AddHeading(ControllerMotion& motion, BlendChild made) {
    if (made.x < -180.0f || made.x > 180.0f || made.y < 0.0f) {
      return reader_.Fail("wants a heading from -180 to 180 and a speed of 0 or more");
    }
    // 180 and -180 are the same direction, so 180 is stored as -180 and headings lie from -180 up
    // to but not including 180. Without this the two could be entered as separate motions.
    if (made.x >= 180.0f) made.x -= 360.0f;
    if (made.y == 0.0f) made.x = 0.0f;  // standing has no heading
    // Two children clash when heading and speed are both equal. Standing ones clash whatever
    // heading was written: [0, 0] and [90, 0] are both stored as 0, 0.
    const auto same = [&](const BlendChild& child) {
      return child.y == made.y && (made.y == 0.0f || child.x == made.x);
    };
    if (std::any_of(motion.children.begin(), motion.children.end(), same)) {
      return reader_.Fail(made.y == 0.0f ? "one standing motion at most" : "a heading's speeds must differ");
    }
    // Finds the first child that sorts after the new one, or the end. With (-90, 1), (0, 0), (0,
    // 2) present, (0, 1) goes in before (0, 2).
    const auto after = std::find_if(
        motion.children.begin(), motion.children.end(),
        [&](const BlendChild& child) { return child.x > made.x || (child.x == made.x && child.y > made.y); });
    motion.children.insert(after, made);
    return true;
  }

  // Reads one state. Its motion is either a single clip or one of three blends, and motions counts
  // how many of those keys appear so that none or several can be refused at the end.
  bool ReadState(const Json& entry, ControllerState& state) {
    if (!entry.IsObject()) return reader_.Fail("wants an object");
    int motions = 0;
    for (Json field : entry) {
      auto at = reader_.At(field.Key());
      const std::string_view key = field.Key();
      if (key == "motion") {
        ++motions;
        const AnimationClip* clip = Clip(field);
        if (!clip) return false;
        // A single clip is kept as a list of one child at the origin, the same form the blends
        // use.
        state.motion.children.push_back({0.0f, 0.0f, clip});
      } else if (key == "blend1d" || key == "blend2d" || key == "blendDirectional") {
        ++motions;
        // Must be set before ReadBlend, which reads the kind to know what to expect.
        state.motion.kind = key == "blend1d"   ? ControllerMotion::Kind::Blend1D
                            : key == "blend2d" ? ControllerMotion::Kind::Blend2D
                                               : ControllerMotion::Kind::BlendDirectional;
        if (!ReadBlend(field, state.motion)) return false;
      } else if (key == "speed") {
        if (!reader_.Number(field, state.speed)) return false;
      } else if (key == "speedParameter") {
        // An explicit null means the same as leaving the key out.
        if (field.IsNull()) continue;
        if ((state.speedParameter = Parameter(field, {ParameterType::Float})) < 0) return false;
      } else {
        return reader_.Fail("unknown key");
      }
    }
    if (motions != 1)
      return reader_.Fail("a state wants exactly one of motion, blend1d, blend2d and blendDirectional");
    return true;
  }

  // A condition has one to three parts. [p] is short for [p, "If"], and a comparison needs all
  // three, as in [p, "Greater", 0.5].
  bool ReadCondition(const Json& condition, TransitionCondition& out) {
    if (!condition.IsArray() || condition.Size() == 0 || condition.Size() > 3) {
      return reader_.Fail("wants [parameter], [parameter, mode] or [parameter, mode, number]");
    }
    std::vector<Json> parts;
    for (Json part : condition) parts.push_back(part);
    const int parameter = Parameter(
        parts[0], {ParameterType::Float, ParameterType::Int, ParameterType::Bool, ParameterType::Trigger});
    if (parameter < 0) return false;
    out.parameter = parameter;
    const ParameterType type = controller_.parameters[static_cast<std::size_t>(parameter)].type;
    const std::string_view mode = parts.size() > 1 ? parts[1].String() : "If";
    using Mode = TransitionCondition::Mode;
    const std::array<std::pair<std::string_view, Mode>, 6> modes{{{"If", Mode::If},
                                                                  {"IfNot", Mode::IfNot},
                                                                  {"Greater", Mode::Greater},
                                                                  {"Less", Mode::Less},
                                                                  {"Equals", Mode::Equals},
                                                                  {"NotEqual", Mode::NotEqual}}};
    auto found =
        std::find_if(modes.begin(), modes.end(), [&](const auto& named) { return named.first == mode; });
    // The default "If" is in the table, so getting here means a second part was given and parts[1]
    // exists.
    if (found == modes.end()) return reader_.Fail("an unknown mode: " + parts[1].Dump());
    out.mode = found->second;
    const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
    // Bools take If and IfNot, triggers just If, floats Greater and Less, and ints those two plus
    // Equals and NotEqual. A lone number parameter defaults to If and is refused here.
    const bool fits =
        flag ? (out.mode == Mode::If || (out.mode == Mode::IfNot && type == ParameterType::Bool))
             : (out.mode == Mode::Greater || out.mode == Mode::Less ||
                (type == ParameterType::Int && (out.mode == Mode::Equals || out.mode == Mode::NotEqual)));
    if (!fits) return reader_.Fail("the mode does not fit the parameter's type");
    // Flags must have fewer than three parts and numbers exactly three. A flag with three gives
    // true != false and fails; a number with two gives false != true and fails.
    if (flag != (parts.size() < 3))
      return reader_.Fail(flag ? "a flag takes no number" : "wants a number to compare with");
    return flag || reader_.Number(parts[2], out.threshold);
  }

  // Matches the full path, not the short name: a state "Move.Run" is not found as "Run". The
  // layer's states must already be read.
  int StateNamed(const ControllerLayer& layer, const Json& name) {
    const int found = name.IsString() ? layer.FindState(AnimatorHash(name.String())) : -1;
    if (found < 0) reader_.Fail("goes to or from no state of the layer: " + name.Dump());
    return found;
  }

  bool ReadTransition(ControllerLayer& layer, const Json& entry, ControllerTransition& transition) {
    if (!entry.IsObject()) return reader_.Fail("wants an object");
    bool hasTo = false;
    for (Json field : entry) {
      auto at = reader_.At(field.Key());
      const std::string_view key = field.Key();
      if (key == "from") {
        const std::string_view from = field.String();
        // "Any" is tested before the state names, so a state with that very name cannot be given
        // as a source.
        if (from == "Any") {
          transition.from = ControllerTransition::From::Any;
        } else if (from.size() > 2 && from.ends_with(".*")) {
          transition.from = ControllerTransition::From::SubMachine;
          // Drops the star but keeps the dot: "Move.*" becomes "Move.", which matches "Move.Run"
          // and not "MoveFast.Run".
          transition.fromPrefix = std::string(from.substr(0, from.size() - 1));
          const bool any = std::any_of(
              layer.states.begin(), layer.states.end(),
              [&](const ControllerState& s) { return s.name.starts_with(transition.fromPrefix); });
          if (!any) return reader_.Fail("no state lies in " + field.Dump());
        } else if ((transition.fromState = StateNamed(layer, field)) < 0) {
          return false;
        }
      } else if (key == "to") {
        if ((transition.toState = StateNamed(layer, field)) < 0) return false;
        hasTo = true;
      } else if (key == "conditions") {
        if (!field.IsArray()) return reader_.Fail("wants an array of conditions");
        int index = 0;
        for (Json condition : field) {
          auto inner = reader_.At(std::to_string(index++));
          TransitionCondition made;
          if (!ReadCondition(condition, made)) return false;
          transition.conditions.push_back(made);
        }
      } else if (key == "exitTime") {
        if (field.IsNull()) continue;
        float exit = 0.0f;
        if (!reader_.Number(field, exit) || exit < 0.0f)
          return reader_.Fail("wants a normalized time of 0 or more");
        transition.exitTime = exit;
      } else if (key == "duration" || key == "offset") {
        float& value = key == "duration" ? transition.duration : transition.offset;
        if (!reader_.Number(field, value) || value < 0.0f) return reader_.Fail("wants a number of 0 or more");
      } else if (key == "toSelf") {
        if (!field.IsBool()) return reader_.Fail("wants true or false");
        transition.toSelf = field.Bool();
      } else {
        return reader_.Fail("unknown key");
      }
    }
    if (!hasTo) return reader_.Fail("a transition goes nowhere");
    // Catches a missing "from": the source is then still a single state whose index was never
    // filled in.
    if (transition.from == ControllerTransition::From::State && transition.fromState < 0) {
      return reader_.Fail("a transition wants a state to come from");
    }
    // With neither a condition nor an exit time, nothing would say when to take the transition.
    if (transition.conditions.empty() && !transition.exitTime) {
      return reader_.Fail("a transition without conditions wants an exit time");
    }
    return true;
  }

  bool ReadLayer(const Json& entry) {
    if (!entry.IsObject()) return reader_.Fail("wants an object");
    ControllerLayer layer;
    const auto name = entry.Find("name");
    layer.name = name ? std::string(name->String()) : std::string();
    // The states first, so that the default and the transitions may name any of them.
    const auto states = entry.Find("states");
    {
      auto at = reader_.At("states");
      if (!states || !states->IsObject() || states->Size() == 0)
        return reader_.Fail("wants an object of states");
      for (Json state : *states) {
        auto inner = reader_.At(state.Key());
        ControllerState made;
        made.name = std::string(state.Key());
        made.fullPathHash = AnimatorHash(made.name);
        // The short name is what follows the last dot, so "Base.Move.Run" gives "Run"; a name
        // without a dot has the same hash for both.
        const std::size_t dot = made.name.rfind('.');
        made.shortNameHash = AnimatorHash(dot == std::string::npos ? made.name : made.name.substr(dot + 1));
        if (made.name.empty() || layer.FindState(made.fullPathHash) >= 0)
          return reader_.Fail("an empty or repeated name");
        if (!ReadState(state, made)) return false;
        layer.states.push_back(std::move(made));
      }
    }
    // Holds the transitions from a state or a sub-machine until the loop ends, while those from
    // Any go straight into the layer.
    std::vector<ControllerTransition> fromStates;
    for (Json field : entry) {
      auto at = reader_.At(field.Key());
      const std::string_view key = field.Key();
      if (key == "name" || key == "states") continue;
      if (key == "weight") {
        if (!reader_.Number(field, layer.weight) || layer.weight < 0.0f || layer.weight > 1.0f) {
          return reader_.Fail("wants a weight from 0 to 1");
        }
      } else if (key == "default") {
        if ((layer.defaultState = StateNamed(layer, field)) < 0) return false;
      } else if (key == "transitions") {
        if (!field.IsArray()) return reader_.Fail("wants an array of transitions");
        int index = 0;
        for (Json transition : field) {
          auto inner = reader_.At(std::to_string(index++));
          ControllerTransition made;
          if (!ReadTransition(layer, transition, made)) return false;
          (made.from == ControllerTransition::From::Any ? layer.transitions : fromStates)
              .push_back(std::move(made));
        }
      } else {
        return reader_.Fail("unknown key");
      }
    }
    // Puts the Any transitions ahead of the rest, each group in file order. A file listing state
    // A, Any B, sub-machine C, Any D ends up as B, D, A, C.
    layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
    // The layer joins the controller once it is complete, and its transitions' indexes refer to
    // its own states.
    controller_.layers.push_back(std::move(layer));
    return true;
  }

  DataReader& reader_;
  AnimatorController& controller_;
};

}  // namespace

// Returns null when parsing or reading fails, with problem shared by the reader and the clip
// source for the reason. The result is handed out as const, so figures can share one controller
// while keeping their parameter values themselves.
std::shared_ptr<const AnimatorController> ParseController(std::string name, std::string_view text,
                                                          const ClipSetSource& clips, std::string& problem) {
  // Uses name for the file path, so this has to come before the name is moved into the controller.
  DataReader reader(anim::ControllerFile(name), problem);
  std::optional<JsonTree> tree = reader.Parse(text);
  if (!tree) return nullptr;
  auto controller = std::make_shared<AnimatorController>();
  controller->name = std::move(name);
  if (!ControllerReader(reader, *controller).Read(tree->Root(), clips, problem)) return nullptr;
  return controller;
}

}  // namespace platform
