#pragma once
// The one skeleton every animated figure has: seventeen bones from the hips out, with their
// parents and their rest positions in world units (a figure about 8 units, 1.8 m, tall, facing
// +z, feet on y = 0). Clips animate bones by these names, and a figure's bone objects carry them.

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

enum class HumanBone : int {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};

inline constexpr int kHumanBoneCount = 17;

struct HumanBoneInfo {
  std::string_view name;
  int parent;    // -1 for the hips, whose parent is the figure's own object
  Vector3 rest;  // local position under the parent
};

inline constexpr std::array<HumanBoneInfo, kHumanBoneCount> kHumanBones{{
    {"Hips", -1, {0.0f, 4.3f, 0.0f}},
    {"Spine", 0, {0.0f, 0.5f, 0.0f}},
    {"Chest", 1, {0.0f, 1.1f, 0.0f}},
    {"Neck", 2, {0.0f, 1.2f, 0.0f}},
    {"Head", 3, {0.0f, 0.45f, 0.0f}},
    {"LeftUpperArm", 2, {-0.85f, 1.0f, 0.0f}},
    {"LeftLowerArm", 5, {0.0f, -1.3f, 0.0f}},
    {"LeftHand", 6, {0.0f, -1.2f, 0.0f}},
    {"RightUpperArm", 2, {0.85f, 1.0f, 0.0f}},
    {"RightLowerArm", 8, {0.0f, -1.3f, 0.0f}},
    {"RightHand", 9, {0.0f, -1.2f, 0.0f}},
    {"LeftUpperLeg", 0, {-0.45f, -0.2f, 0.0f}},
    {"LeftLowerLeg", 11, {0.0f, -2.0f, 0.0f}},
    {"LeftFoot", 12, {0.0f, -1.9f, 0.0f}},
    {"RightUpperLeg", 0, {0.45f, -0.2f, 0.0f}},
    {"RightLowerLeg", 14, {0.0f, -2.0f, 0.0f}},
    {"RightFoot", 15, {0.0f, -1.9f, 0.0f}},
}};

inline std::optional<HumanBone> FindHumanBone(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i) {
    if (kHumanBones[static_cast<std::size_t>(i)].name == name) return static_cast<HumanBone>(i);
  }
  return std::nullopt;
}

}  // namespace platform
