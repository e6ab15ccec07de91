#pragma once
// The footballer the 3D plays draw without imported models: the bone objects of the skeleton,
// which the animator poses each frame, and under them the pieces of the body (capsules, spheres
// and boxes) that the renderer turns into meshes and colours by the figure's look. The pieces are
// sized so that a player reads as an athlete from a broadcast camera: a chest wider than the
// waist, shorts over strong thighs, socks on slimmer shins, boots pointing forward.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/HumanSkeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

template <class>
class ComponentType;
class GameObject;
class Material;

enum class BodyShape { Capsule, Sphere, Box };
// Which colour of the figure's look a piece takes.
enum class FigureSlot { Skin, Hair, Shirt, Shorts, Socks, Boots, Gloves, Number };

// One piece of the body under a bone; its own object's local position and rotation place it
// relative to the bone.
class BodyPart : public Component {
 public:
  // "shape", "size" (no negative or non-finite component) and "slot".
  static void Describe(ComponentType<BodyPart>& type);

  BodyShape shape = BodyShape::Capsule;
  // Capsule: x the radius, y the length end to end along the piece's local y. Sphere: x the
  // radius. Box: the full size.
  Vector3 size{0.25f, 1.0f, 0.0f};
  FigureSlot slot = FigureSlot::Skin;
};

struct FigureLook {
  Color skin = Color::Rgb(214, 160, 122);
  Color hair = Color::Rgb(46, 32, 24);
  Color shirt = Color::White();
  Color shorts = Color::Rgb(28, 28, 34);
  Color socks = Color::White();
  Color boots = Color::Rgb(22, 22, 22);
  Color gloves = Color::Rgb(196, 226, 58);
  Color number = Color::Rgb(22, 22, 22);
};

// Builds its body on wake, under its own object: the bones of kHumanBones by name at their rest
// positions, and each bone's pieces as children named "Part_<what>" ("Part_Torso",
// "Part_LeftThigh"). Objects of those names already in their place (a prefab, an earlier figure)
// are kept and laid out again, so nothing is ever built twice.
//
// A goalkeeper's hands are gloves: larger, on the Gloves slot, in place of the bare hands.
//
// The height scale multiplies every rest position and piece size; the figure object's own scale
// stays 1, so whatever else hangs off the footballer (colliders, the ball's carry point, markers)
// keeps world units, and so do the hip offsets and root motion of the clips.
//
// The kit material, when set, gives the shirt, shorts, socks and number their colours through the
// colour properties below; a property the material lacks falls back to the look.
class HumanoidFigure : public Component {
 public:
  static constexpr float kMinHeightScale = 0.85f;
  static constexpr float kMaxHeightScale = 1.15f;
  static constexpr std::string_view kShirtColorProperty = "_ShirtColor";
  static constexpr std::string_view kShortsColorProperty = "_ShortsColor";
  static constexpr std::string_view kSocksColorProperty = "_SocksColor";
  static constexpr std::string_view kNumberColorProperty = "_NumberColor";

  // "goalkeeper", "heightScale" and "kit" (a material by name).
  static void Describe(ComponentType<HumanoidFigure>& type);

  // Either may change after the wake; the body is laid out again.
  bool Goalkeeper() const { return goalkeeper_; }
  void Goalkeeper(bool goalkeeper);
  float HeightScale() const { return heightScale_; }
  // False, keeping the scale, outside kMinHeightScale..kMaxHeightScale.
  bool HeightScale(float scale);

  // nullptr before the wake.
  GameObject* Bone(HumanBone bone) const;
  // The pieces of the body as it is now; empty before the wake.
  std::vector<BodyPart*> Parts() const;

  const FigureLook& Look() const { return look_; }
  void Look(const FigureLook& look) { look_ = look; }
  const std::shared_ptr<Material>& Kit() const { return kit_; }
  void Kit(std::shared_ptr<Material> kit) { kit_ = std::move(kit); }
  // What the renderer paints a piece of that slot with.
  Color SlotColor(FigureSlot slot) const;

 protected:
  void OnWake() override;

 private:
  void Build();
  Color KitColor(std::string_view property, const Color& fallback) const;

  bool goalkeeper_ = false;
  float heightScale_ = 1.0f;
  bool built_ = false;
  std::array<Handle<GameObject>, kHumanBoneCount> bones_;
  std::vector<Handle<BodyPart>> parts_;
  FigureLook look_;
  std::shared_ptr<Material> kit_;
};

}  // namespace platform
