/*
 * Turns the text of Physics.json into a PhysicsSettings, and answers questions about layer pairs,
 * named materials and the blending of two coefficients. Parse builds the JSON tree and hands its
 * root to a short-lived Reader, which writes into the new settings, the caller's LayerNames and
 * the caller's list of problems. A bad value adds a problem and leaves the setting it was meant
 * for as it was, so reading goes on and the result is still usable. Layer pairs are kept as one
 * 32-bit mask per layer, and IgnoreLayerCollision changes both masks of a pair together.
 */
#include "platform/physics/PhysicsSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/storage/JsonTree.h"

namespace platform {

namespace {

using Json = JsonTree::Value;

// Names are compared exactly, so "average" in lower case is refused.
constexpr std::array<std::pair<std::string_view, PhysicsCombine>, 4> kCombineNames{{
    {"Average", PhysicsCombine::Average},
    {"Minimum", PhysicsCombine::Minimum},
    {"Multiply", PhysicsCombine::Multiply},
    {"Maximum", PhysicsCombine::Maximum},
}};

// Guards both the index into collides_ and the shift by a layer number, as shifting a 32-bit value
// by 32 or more is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayerCount; }

// Holds references only, so the settings, layer names and problem list must outlive it. The names
// it registers stay in the caller's LayerNames even when later entries are refused.
class Reader {
 public:
  Reader(PhysicsSettings& settings, LayerNames& layers, std::vector<std::string>& problems)
      : settings_(settings), layers_(layers), problems_(problems) {}

  void Read(const Json& root) {
    if (!root.IsObject()) return Problem("", "the file is not a JSON object");
    // The names first, so that the pairs to ignore can name any layer whatever the key order.
    if (auto layers = root.Find("layers")) ReadLayers(*layers);
    for (Json entry : root) {
      const std::string_view key = entry.Key();
      if (key == "layers") continue;
      if (key == "gravity") {
        ReadVector(entry);
      } else if (key == "solverIterations") {
        ReadCount(entry, settings_.solverIterations);
      } else if (key == "solverVelocityIterations") {
        ReadCount(entry, settings_.solverVelocityIterations);
      } else if (key == "bounceThreshold") {
        ReadNonNegative(entry, settings_.bounceThreshold);
      } else if (key == "queriesHitTriggers") {
        if (entry.IsBool())
          settings_.queriesHitTriggers = entry.Bool();
        else
          Problem(key, "wants true or false");
      } else if (key == "ignoreCollisions") {
        ReadIgnored(entry);
      } else if (key == "materials") {
        ReadMaterials(entry);
      } else {
        Problem(key, "unknown key");
      }
    }
  }

 private:
  // A bad gravity gives "Physics.json gravity: wants an array of 3 numbers"; an empty where leaves
  // out the space and the key.
  void Problem(std::string_view where, std::string_view what) {
    problems_.push_back("Physics.json" + (where.empty() ? std::string() : " " + std::string(where)) + ": " +
                        std::string(what));
  }

  // Gives nothing for a value of another type as well as for a number that isn't finite, so
  // callers need a single test before their own range check.
  static std::optional<float> Finite(const Json& value) {
    if (!value.IsNumber() || !std::isfinite(value.Number())) return std::nullopt;
    return static_cast<float>(value.Number());
  }

  void ReadVector(const Json& entry) {
    std::vector<float> parts;
    if (entry.IsArray()) {
      for (Json part : entry) {
        if (auto number = Finite(part)) parts.push_back(*number);
      }
    }
    // Both counts are needed: [1, "x", 2, 3] yields three numbers but has four elements, and would
    // otherwise pass as 1, 2, 3. A value that isn't an array leaves parts empty and fails here
    // too.
    if (parts.size() != 3 || entry.Size() != 3) return Problem(entry.Key(), "wants an array of 3 numbers");
    settings_.gravity = {parts[0], parts[1], parts[2]};
  }

  void ReadCount(const Json& entry, int& out) {
    const auto number = Finite(entry);
    // The null test must come first, since the others dereference number. 8 passes; 0, 2.5 and 256
    // are refused and out keeps its value.
    if (!number || *number < 1.0f || *number > 255.0f || std::floor(*number) != *number) {
      return Problem(entry.Key(), "wants a whole number from 1 to 255");
    }
    out = static_cast<int>(*number);
  }

  void ReadNonNegative(const Json& entry, float& out) {
    const auto number = Finite(entry);
    if (!number || *number < 0.0f) return Problem(entry.Key(), "wants a number of 0 or more");
    out = *number;
  }

  void ReadLayers(const Json& entry) {
    if (!entry.IsObject()) return Problem("layers", "wants an object of names and layer numbers");
    for (Json layer : entry) {
      const auto number = Finite(layer);
      const std::string where = "layers." + std::string(layer.Key());
      if (!number || std::floor(*number) != *number || !ValidLayer(static_cast<int>(*number))) {
        // Only this entry is dropped; the names after it are still registered.
        Problem(where, "wants a layer number from 0 to 31");
      } else if (layer.Key().empty() || !layers_.Name(static_cast<int>(*number), std::string(layer.Key()))) {
        Problem(where, "the name is empty or another layer has it");
      }
    }
  }

  void ReadIgnored(const Json& entry) {
    if (!entry.IsArray()) return Problem("ignoreCollisions", "wants an array of pairs of layer names");
    for (Json pair : entry) {
      std::vector<int> found;
      // A pair that isn't an array leaves found empty, so the size test below reports it along
      // with pairs of the wrong length.
      if (pair.IsArray()) {
        for (Json name : pair) found.push_back(layers_.NameToLayer(name.String()));
      }
      if (found.size() != 2 || found[0] < 0 || found[1] < 0) {
        Problem("ignoreCollisions", "wants pairs of known layer names, not " + pair.Dump());
        continue;
      }
      // A layer may be paired with itself, which stops its own members from meeting each other.
      settings_.IgnoreLayerCollision(found[0], found[1]);
    }
  }

  void ReadMaterials(const Json& entry) {
    if (!entry.IsObject()) return Problem("materials", "wants an object of materials by name");
    for (Json material : entry) ReadMaterial(material);
  }

  // A field that is wrong or unknown is reported and keeps the material's default, and the
  // material is added all the same.
  void ReadMaterial(const Json& entry) {
    const std::string where = "materials." + std::string(entry.Key());
    if (!entry.IsObject() || entry.Key().empty()) return Problem(where, "wants an object");
    PhysicsMaterial material;
    material.name = std::string(entry.Key());
    for (Json field : entry) {
      const std::string_view key = field.Key();
      const std::string fieldWhere = where + "." + std::string(key);
      if (key == "frictionCombine" || key == "bounceCombine") {
        auto found = std::find_if(kCombineNames.begin(), kCombineNames.end(),
                                  [&](const auto& named) { return named.first == field.String(); });
        if (found == kCombineNames.end()) {
          Problem(fieldWhere, "wants Average, Minimum, Multiply or Maximum");
          continue;
        }
        (key == "frictionCombine" ? material.frictionCombine : material.bounceCombine) = found->second;
        continue;
      }
      // The combine keys have already been handled, so a null target means a key that no field
      // answers to.
      float* target = key == "bounciness"        ? &material.bounciness
                      : key == "dynamicFriction" ? &material.dynamicFriction
                      : key == "staticFriction"  ? &material.staticFriction
                                                 : nullptr;
      if (!target) {
        Problem(fieldWhere, "unknown key");
        continue;
      }
      const auto number = Finite(field);
      const float highest = key == "bounciness" ? 1.0f : 100.0f;
      if (!number || *number < 0.0f || *number > highest) {
        Problem(fieldWhere,
                key == "bounciness" ? "wants a number from 0 to 1" : "wants a number of 0 or more");
        continue;
      }
      *target = *number;
    }
    settings_.AddMaterial(std::move(material));
  }

  PhysicsSettings& settings_;
  LayerNames& layers_;
  std::vector<std::string>& problems_;
};

}  // namespace

// The mode with the greater enumerator value wins, so the order in which PhysicsCombine declares
// its modes is their priority, and reordering them changes results. Swapping the two sides gives
// the same answer. With 0.4 and 0.6, Average gives 0.5, Minimum 0.4, Multiply 0.24 and Maximum
// 0.6.
float CombineCoefficients(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
  switch (std::max(modeA, modeB)) {
    case PhysicsCombine::Average:
      return (a + b) * 0.5f;
    case PhysicsCombine::Minimum:
      return std::min(a, b);
    case PhysicsCombine::Multiply:
      return a * b;
    case PhysicsCombine::Maximum:
      return std::max(a, b);
  }
  // Reached only by a value outside the four modes, which is averaged.
  return (a + b) * 0.5f;
}

// All bits set means that every layer meets every other, and itself, until a pair is ignored.
PhysicsSettings::PhysicsSettings() { collides_.fill(~0u); }

bool PhysicsSettings::LayersCollide(int a, int b) const {
  // Bit b of layer a's mask holds the answer. The range checks come first, so a bad layer number
  // gives false without touching the array.
  return ValidLayer(a) && ValidLayer(b) && (collides_[a] >> b & 1u) != 0;
}

// Keeps the masks symmetric, so LayersCollide gives the same answer in either order: ignoring 2
// and 5 clears bit 5 in mask 2 and bit 2 in mask 5. A pair with a layer out of range changes
// nothing.
void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  if (ignore) {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  } else {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  }
}

// A layer out of range gets an empty mask, matching the false that LayersCollide gives for it.
std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
  return ValidLayer(layer) ? collides_[layer] : 0u;
}

// Null when no material has that name, so callers must test the result.
std::shared_ptr<const PhysicsMaterial> PhysicsSettings::FindMaterial(std::string_view name) const {
  auto found = materials_.find(name);
  return found == materials_.end() ? nullptr : found->second;
}

void PhysicsSettings::AddMaterial(PhysicsMaterial material) {
  // The name is copied out first because the material is moved from in the next statement. Adding
  // a name again puts a new object in its place; holders of the earlier pointer keep the old,
  // unchanged material.
  std::string name = material.name;
  materials_[std::move(name)] = std::make_shared<const PhysicsMaterial>(std::move(material));
}

PhysicsSettings PhysicsSettings::Parse(std::string_view json, LayerNames& layers,
                                       std::vector<std::string>& problems) {
  PhysicsSettings settings;
  std::string error;
  const std::optional<JsonTree> tree = JsonTree::Parse(json, error);
  if (!tree) {
    problems.push_back("Physics.json is not JSON: " + error);
    // Text that can't be parsed yields default settings and one problem, and leaves layers
    // untouched.
    return settings;
  }
  Reader(settings, layers, problems).Read(tree->Root());
  return settings;
}

}  // namespace platform
