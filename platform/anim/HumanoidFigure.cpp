/*
 * Dresses the skeleton in body pieces from one fixed table. Build finds or creates the bones from
 * the hips outwards, then turns the table into placements, mirrors the left ones, and lays out or
 * removes each piece under its bone. The wake runs it first; later changes of goalkeeper or height
 * scale run it again over the same objects, while changes before the wake are only stored. Pieces
 * carry a slot and no colour: SlotColor works the colour out when asked, so a new look or kit
 * needs no rebuild.
 */
#include "platform/anim/HumanoidFigure.h"

#include <optional>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

// Build tests this per piece. Hand is for Outfield and Glove for Goalkeeper, so a figure has one
// or the other on each wrist.
enum class Wearer { Everyone, Outfield, Goalkeeper };

// Positions are local to the bone and sizes in world units, both at height scale 1. A piece on a
// left bone is one of a pair, mirrored onto the right.
struct PartLayout {
  // Becomes part of the child's name, so it must be unique under its bone; two rows with the same
  // name would share one object, and the later would overwrite the earlier.
  std::string_view what;
  HumanBone bone;
  BodyShape shape;
  FigureSlot slot;
  Vector3 size;
  Vector3 position;
  Vector3 euler;
  Wearer wearer = Wearer::Everyone;
};

// Cloth covers skin by having the larger radius: the sleeve's 0.25 encloses the upper arm's 0.21.
// The sleeve runs from 0.025 down to -0.725 along the bone, and the bare arm shows below it down
// to -1.425.
const auto& PartLayouts() {
  using enum HumanBone;
  using enum BodyShape;
  using enum FigureSlot;
  using enum Wearer;
  // A capsule turned by (0, 0, 90) lies across the body; by (90, 0, 0) it points forward.
  static constexpr std::array kLayouts{
      PartLayout{"Hips", Hips, Capsule, Shorts, {0.45f, 1.4f, 0}, {}, {0, 0, 90}},
      // A box, because the waist is wider than deep, which a round capsule cannot be.
      PartLayout{"Torso", Spine, Box, Shirt, {1.2f, 1.5f, 0.82f}, {0, 0.6f, 0}, {}},
      PartLayout{"Chest", Chest, Capsule, Shirt, {0.52f, 1.6f, 0}, {0, 0.6f, 0.02f}, {0, 0, 90}},
      PartLayout{"Number", Chest, Box, Number, {0.5f, 0.55f, 0.04f}, {0, 0.55f, -0.5f}, {}},
      PartLayout{"Neck", Neck, Capsule, Skin, {0.22f, 0.8f, 0}, {0, 0.2f, 0}, {}},
      PartLayout{"Head", Head, Sphere, Skin, {0.42f, 0, 0}, {0, 0.06f, 0.03f}, {}},
      // Slightly larger and set up and back, it caps the crown and leaves the face bare.
      PartLayout{"Hair", Head, Sphere, Hair, {0.43f, 0, 0}, {0, 0.11f, -0.04f}, {}},
      PartLayout{"Shoulder", LeftUpperArm, Sphere, Shirt, {0.31f, 0, 0}, {0.05f, -0.08f, 0}, {}},
      PartLayout{"Sleeve", LeftUpperArm, Capsule, Shirt, {0.25f, 0.75f, 0}, {0, -0.35f, 0}, {}},
      PartLayout{"UpperArm", LeftUpperArm, Capsule, Skin, {0.21f, 1.55f, 0}, {0, -0.65f, 0}, {}},
      PartLayout{"LowerArm", LeftLowerArm, Capsule, Skin, {0.18f, 1.4f, 0}, {0, -0.6f, 0}, {}},
      PartLayout{"Hand", LeftHand, Capsule, Skin, {0.16f, 0.8f, 0}, {0, -0.36f, 0.02f}, {}, Outfield},
      PartLayout{"Glove", LeftHand, Capsule, Gloves, {0.24f, 0.95f, 0}, {0, -0.4f, 0.03f}, {}, Goalkeeper},
      PartLayout{"Shorts", LeftUpperLeg, Capsule, Shorts, {0.39f, 1.3f, 0}, {-0.03f, -0.45f, 0}, {}},
      PartLayout{"Thigh", LeftUpperLeg, Capsule, Skin, {0.34f, 2.35f, 0}, {0, -1.0f, 0.02f}, {}},
      PartLayout{"Shin", LeftLowerLeg, Capsule, Skin, {0.24f, 2.15f, 0}, {0, -0.95f, 0}, {}},
      // Up to just below the knee.
      PartLayout{"Sock", LeftLowerLeg, Capsule, Socks, {0.26f, 1.7f, 0}, {0, -1.1f, 0}, {}},
      // The ankle sits 0.2 above the ground, so a radius of 0.2 puts the sole on it.
      PartLayout{"Boot", LeftFoot, Capsule, Boots, {0.2f, 1.2f, 0}, {0, 0, 0.3f}, {90, 0, 0}},
  };
  return kLayouts;
}

struct Placement {
  std::string name;
  HumanBone bone;
  // Points into the static table, so it stays valid however long the placement is kept.
  const PartLayout* layout;
  bool mirrored;
};

// Expands the table into single pieces. The seven rows on centre bones give one each and the
// eleven on left bones give two, so there are 29 placements, of which any one figure wears 27.
std::vector<Placement> Placements() {
  constexpr std::string_view kLeft = "Left";
  std::vector<Placement> placements;
  for (const PartLayout& layout : PartLayouts()) {
    // The enum value is the index into kHumanBones, so the two must keep the same order.
    const std::string_view bone = kHumanBones[static_cast<std::size_t>(layout.bone)].name;
    if (!bone.starts_with(kLeft)) {
      placements.push_back({"Part_" + std::string(layout.what), layout.bone, &layout, false});
      continue;
    }
    const std::optional<HumanBone> rightBone =
        FindHumanBone("Right" + std::string(bone.substr(kLeft.size())));
    placements.push_back({"Part_Left" + std::string(layout.what), layout.bone, &layout, false});
    // The right bone is dereferenced unchecked because each Left bone in kHumanBones has a Right
    // twin ("LeftFoot", "RightFoot"); a new left bone used in the table needs one too.
    placements.push_back({"Part_Right" + std::string(layout.what), *rightBone, &layout, true});
  }
  return placements;
}

// Only children still alive count: one being destroyed this frame is about to be replaced.
GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
  for (GameObject* child : parent.Children()) {
    if (child->Name() == name && !child->IsBeingDestroyed()) return child;
  }
  return nullptr;
}

// A child being destroyed is not found, so a piece taken off and put back within one frame gets a
// new object instead of the dying one.
GameObject& EnsureChild(GameObject& parent, std::string_view name) {
  if (GameObject* found = ChildNamed(parent, name)) return *found;
  return parent.CreateChild(std::string(name));
}

bool Wears(Wearer wearer, bool goalkeeper) {
  switch (wearer) {
    case Wearer::Everyone:
      return true;
    case Wearer::Outfield:
      return !goalkeeper;
    case Wearer::Goalkeeper:
      return goalkeeper;
  }
  return true;
}

}  // namespace

void BodyPart::Describe(ComponentType<BodyPart>& type) {
  type.Enum("shape", &BodyPart::shape,
            {{"Capsule", BodyShape::Capsule}, {"Sphere", BodyShape::Sphere}, {"Box", BodyShape::Box}})
      .Property<Vector3>(
          "size", [](const BodyPart& part) { return part.size; },
          [](BodyPart& part, Vector3 wanted) {
            // IsFinite is needed beside the sign tests, since NaN compares false with 0 and would
            // pass them.
            if (!wanted.IsFinite() || wanted.x < 0.0f || wanted.y < 0.0f || wanted.z < 0.0f) return false;
            part.size = wanted;
            return true;
          })
      .Enum("slot", &BodyPart::slot,
            {{"Skin", FigureSlot::Skin},
             {"Hair", FigureSlot::Hair},
             {"Shirt", FigureSlot::Shirt},
             {"Shorts", FigureSlot::Shorts},
             {"Socks", FigureSlot::Socks},
             {"Boots", FigureSlot::Boots},
             {"Gloves", FigureSlot::Gloves},
             {"Number", FigureSlot::Number}});
}

void HumanoidFigure::Describe(ComponentType<HumanoidFigure>& type) {
  type.Property<bool>(
          "goalkeeper", [](const HumanoidFigure& figure) { return figure.Goalkeeper(); },
          [](HumanoidFigure& figure, bool goalkeeper) { figure.Goalkeeper(goalkeeper); })
      .Property<float>(
          "heightScale", [](const HumanoidFigure& figure) { return figure.HeightScale(); },
          [](HumanoidFigure& figure, float scale) { return figure.HeightScale(scale); })
      .Property<std::string>(
          "kit",
          [](const HumanoidFigure& figure) { return figure.Kit() ? figure.Kit()->Name() : std::string(); },
          [](HumanoidFigure& figure, const std::string& name) {
            // A kit the game has not made or shipped is a typo in a scene.
            std::shared_ptr<Material> kit = Resources::Current().FindMaterial(name);
            if (!kit) return false;
            figure.Kit(std::move(kit));
            return true;
          });
}

void HumanoidFigure::Goalkeeper(bool goalkeeper) {
  if (goalkeeper_ == goalkeeper) return;
  goalkeeper_ = goalkeeper;
  // Before the wake there is no body to change; OnWake's Build picks up the stored value.
  if (built_) Build();
}

bool HumanoidFigure::HeightScale(float scale) {
  // Written so that NaN is refused too.
  if (!(scale >= kMinHeightScale && scale <= kMaxHeightScale)) return false;
  heightScale_ = scale;
  if (built_) Build();
  return true;
}

GameObject* HumanoidFigure::Bone(HumanBone bone) const {
  const auto index = static_cast<std::size_t>(bone);
  // A negative value converts to a huge index, so this one comparison refuses both ends of the
  // range.
  return index < bones_.size() ? bones_[index].Get() : nullptr;
}

std::vector<BodyPart*> HumanoidFigure::Parts() const {
  std::vector<BodyPart*> parts;
  parts.reserve(parts_.size());
  for (const auto& handle : parts_) {
    // Pieces whose handle no longer gives an object are skipped, so the list can be shorter than
    // parts_.
    if (BodyPart* part = handle.Get()) parts.push_back(part);
  }
  return parts;
}

// Only shirt, shorts, socks and number consult the kit; the other slots take their colour from the
// look even when a kit is set.
Color HumanoidFigure::SlotColor(FigureSlot slot) const {
  switch (slot) {
    case FigureSlot::Skin:
      return look_.skin;
    case FigureSlot::Hair:
      return look_.hair;
    case FigureSlot::Shirt:
      return KitColor(kShirtColorProperty, look_.shirt);
    case FigureSlot::Shorts:
      return KitColor(kShortsColorProperty, look_.shorts);
    case FigureSlot::Socks:
      return KitColor(kSocksColorProperty, look_.socks);
    case FigureSlot::Boots:
      return look_.boots;
    case FigureSlot::Gloves:
      return look_.gloves;
    case FigureSlot::Number:
      return KitColor(kNumberColorProperty, look_.number);
  }
  return look_.skin;
}

Color HumanoidFigure::KitColor(std::string_view property, const Color& fallback) const {
  if (!kit_) return fallback;
  return kit_->GetColor(property).value_or(fallback);
}

void HumanoidFigure::OnWake() {
  // From here on the setters rebuild the body themselves.
  built_ = true;
  Build();
}

// Can be run repeatedly: existing bones and pieces are found by name and overwritten. Bones return
// to their rest positions, but their rotations are left as they are.
void HumanoidFigure::Build() {
  std::array<GameObject*, kHumanBoneCount> bones{};
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const HumanBoneInfo& info = kHumanBones[i];
    // Relies on kHumanBones listing each parent before its children: LeftHand at 7 needs bone 6
    // already filled in, or this would dereference null.
    GameObject& parent = info.parent < 0 ? GetGameObject() : *bones[static_cast<std::size_t>(info.parent)];
    GameObject& bone = EnsureChild(parent, info.name);
    bone.GetTransform().LocalPosition(info.rest * heightScale_);
    bones[i] = &bone;
    bones_[i] = &bone;
  }

  // Refilled from scratch below, so pieces the figure no longer wears drop out of Parts().
  parts_.clear();
  for (const Placement& placement : Placements()) {
    GameObject& bone = *bones[static_cast<std::size_t>(placement.bone)];
    const PartLayout& layout = *placement.layout;
    if (!Wears(layout.wearer, goalkeeper_)) {
      // Removes what an earlier layout left behind, such as the bare hands when the figure becomes
      // a goalkeeper.
      if (GameObject* stale = ChildNamed(bone, placement.name)) GetEngine().Destroy(*stale);
      continue;
    }
    GameObject& object = EnsureChild(bone, placement.name);
    // A kept object may already have its BodyPart; adding another would leave two on it.
    BodyPart* part = object.GetComponent<BodyPart>();
    if (!part) part = &object.AddComponent<BodyPart>();
    part->shape = layout.shape;
    // Sizes scale together with positions, so pieces keep meeting. At 1.1 the ankle stands 0.22
    // above the ground and the boot's radius is also 0.22, which keeps the sole on it.
    part->size = layout.size * heightScale_;
    part->slot = layout.slot;
    Vector3 position = layout.position;
    Vector3 euler = layout.euler;
    // Reflection across the body's middle plane flips x and the turns about y and z, but not the
    // turn about x. The shoulder's 0.05 becomes -0.05, inwards on both sides, and the boot's 90
    // about x still points forward.
    if (placement.mirrored) {
      position.x = -position.x;
      euler.y = -euler.y;
      euler.z = -euler.z;
    }
    object.GetTransform().LocalPosition(position * heightScale_);
    object.GetTransform().LocalRotation(Quaternion::Euler(euler));
    parts_.emplace_back(part);
  }
}

}  // namespace platform
