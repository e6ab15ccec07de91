// The procedural footballer: the bone tree it builds (once, whatever was there before), the pieces
// of its body and their proportions, the goalkeeper's gloves, the height scale and the colours a
// kit material gives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "platform/anim/HumanoidFigure.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

using math::Approximately;
using testing::TestWorld;

// World-space box around a piece, from its centre.
struct Bounds {
  Vector3 centre;
  Vector3 half;
  float Top() const { return centre.y + half.y; }
  float Bottom() const { return centre.y - half.y; }
};

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Gives the world-aligned box around a part, whatever its rotation. The fields of size mean
// different things by shape: a sphere has its radius in x, a capsule its radius in x and full
// height in y, a box its three full edge lengths. The transform's scale is not read, so the size
// must already include the height scale.
Bounds BoundsOf(const BodyPart& part) {
  const Transform& transform = part.GetTransform();
  const Quaternion rotation = transform.Rotation();
  const Vector3 size = part.size;
  Vector3 half;
  switch (part.shape) {
    case BodyShape::Sphere:
      half = {size.x, size.x, size.x};
      break;
    case BodyShape::Capsule:
      // The height includes both round ends, so the straight core reaches size.y / 2 - size.x from
      // the centre. With radius 0.5 and height 3, an upright capsule gets 1 + 0.5 = 1.5 along y
      // and 0.5 along x and z.
      half = Abs(rotation * Vector3::Up()) * (size.y * 0.5f - size.x) + Vector3(size.x, size.x, size.x);
      break;
    case BodyShape::Box:
      // Each half edge adds its reach along every world axis. A 2 x 4 x 2 box turned a quarter
      // about z gets half sizes of 2, 1 and 1, since its long edge now lies along x.
      half = Abs(rotation * Vector3::Right()) * (size.x * 0.5f) +
             Abs(rotation * Vector3::Up()) * (size.y * 0.5f) +
             Abs(rotation * Vector3::Forward()) * (size.z * 0.5f);
      break;
  }
  return {transform.Position(), half};
}

// Returns the first match, or nullptr when there is none; the tests use the nullptr to show that a
// part is gone as well as to find one.
BodyPart* PartNamed(const HumanoidFigure& figure, std::string_view name) {
  for (BodyPart* part : figure.Parts()) {
    if (part->GetGameObject().Name() == name) return part;
  }
  return nullptr;
}

// Starting from minus infinity lets the first part win even below the ground, and a figure without
// parts then fails the height checks.
float TopOf(const HumanoidFigure& figure) {
  float top = -std::numeric_limits<float>::infinity();
  for (const BodyPart* part : figure.Parts()) top = std::max(top, BoundsOf(*part).Top());
  return top;
}

float BottomOf(const HumanoidFigure& figure) {
  float bottom = std::numeric_limits<float>::infinity();
  for (const BodyPart* part : figure.Parts()) bottom = std::min(bottom, BoundsOf(*part).Bottom());
  return bottom;
}

// Counts the object itself and everything under it. A child on its way out is skipped together
// with its whole subtree, so replaced parts do not count as duplicates.
void CountNames(const GameObject& object, std::map<std::string, int>& counts) {
  ++counts[object.Name()];
  for (const GameObject* child : object.Children()) {
    if (!child->IsBeingDestroyed()) CountNames(*child, counts);
  }
}

// Fields set before the wake, as a prefab sets them.
HumanoidFigure& MakeFigure(TestWorld& world, bool goalkeeper = false, float heightScale = 1.0f) {
  // While the batch lives the new figure does not wake, which is what the two checks below rely
  // on. It ends as this function returns, so callers receive a figure that is already built.
  Engine::Batch batch(world.GetEngine());
  auto& figure = world.GetEngine().CreateObject("Player").AddComponent<HumanoidFigure>();
  figure.Goalkeeper(goalkeeper);
  EXPECT_TRUE(figure.HeightScale(heightScale));
  EXPECT_EQ(figure.Bone(HumanBone::Hips), nullptr) << "nothing is built before the wake";
  EXPECT_TRUE(figure.Parts().empty());
  return figure;
}

TEST(HumanoidFigure, BuildsEveryBoneOnceUnderItsParentAtItsRestPosition) {
  TestWorld world;
  HumanoidFigure& figure = MakeFigure(world);
  std::map<std::string, int> names;
  CountNames(figure.GetGameObject(), names);

  for (int i = 0; i < kHumanBoneCount; ++i) {
    const HumanBoneInfo& info = kHumanBones[static_cast<std::size_t>(i)];
    SCOPED_TRACE(std::string(info.name));
    const GameObject* bone = figure.Bone(static_cast<HumanBone>(i));
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->Name(), info.name);
    EXPECT_EQ(names[std::string(info.name)], 1);
    // A negative parent index marks a bone that hangs from the player object itself; the others
    // index the same table.
    const GameObject* parent =
        info.parent < 0 ? &figure.GetGameObject() : figure.Bone(static_cast<HumanBone>(info.parent));
    EXPECT_EQ(bone->Parent(), parent);
    EXPECT_TRUE(Approximately(bone->GetTransform().LocalPosition(), info.rest));
    EXPECT_TRUE(Approximately(bone->GetTransform().LocalRotation(), Quaternion::Identity()));
  }
}

// Objects already in a bone's or part's place must be taken over, not replaced, and a second
// figure on the same player must find everything there and add nothing.
TEST(HumanoidFigure, KeepsWhatIsAlreadyInPlaceAndNeverBuildsTwice) {
  TestWorld world;
  GameObject& player = world.GetEngine().CreateObject("Player");
  GameObject& hips = player.CreateChild("Hips");
  GameObject& spine = hips.CreateChild("Spine");
  // Wrong on purpose, so the check against the rest position below shows that a bone taken over is
  // also moved back into place.
  spine.GetTransform().LocalPosition({0.0f, 9.0f, 0.0f});
  GameObject& torso = spine.CreateChild("Part_Torso");
  // Not in a bone's place: left alone, and the real bone is built beside it.
  GameObject& strayHead = player.CreateChild("Head");

  // There is no batch here, so the component wakes inside AddComponent and its bones can be asked
  // for on the next line.
  auto& figure = player.AddComponent<HumanoidFigure>();
  EXPECT_EQ(figure.Bone(HumanBone::Hips), &hips);
  EXPECT_EQ(figure.Bone(HumanBone::Spine), &spine);
  EXPECT_TRUE(Approximately(spine.GetTransform().LocalPosition(), kHumanBones[1].rest));
  EXPECT_NE(figure.Bone(HumanBone::Head), &strayHead);
  ASSERT_NE(PartNamed(figure, "Part_Torso"), nullptr);
  EXPECT_EQ(&PartNamed(figure, "Part_Torso")->GetGameObject(), &torso);

  const std::size_t partCount = figure.Parts().size();
  auto& second = player.AddComponent<HumanoidFigure>();
  EXPECT_EQ(second.Parts().size(), partCount);
  EXPECT_EQ(second.Bone(HumanBone::LeftFoot), figure.Bone(HumanBone::LeftFoot));

  std::map<std::string, int> names;
  CountNames(player, names);
  names.erase("Head");  // the stray one is the second
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
  // Counting names would miss a second component on the same object, so the torso is checked for
  // that separately.
  EXPECT_EQ(torso.GetComponents<BodyPart>().size(), 1u);
}

TEST(HumanoidFigure, TheGoalkeeperWearsLargerGlovesInPlaceOfBareHands) {
  TestWorld world;
  auto slotCount = [](const HumanoidFigure& figure, FigureSlot slot) {
    const auto parts = figure.Parts();
    return std::count_if(parts.begin(), parts.end(),
                         [slot](const BodyPart* part) { return part->slot == slot; });
  };
  HumanoidFigure& keeper = MakeFigure(world, true);
  HumanoidFigure& outfield = MakeFigure(world, false);

  EXPECT_EQ(slotCount(keeper, FigureSlot::Gloves), 2);
  EXPECT_EQ(slotCount(outfield, FigureSlot::Gloves), 0);
  const BodyPart* glove = PartNamed(keeper, "Part_LeftGlove");
  const BodyPart* hand = PartNamed(outfield, "Part_LeftHand");
  ASSERT_NE(glove, nullptr);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(PartNamed(keeper, "Part_LeftHand"), nullptr);
  EXPECT_GT(glove->size.x, hand->size.x);
  EXPECT_GT(glove->size.y, hand->size.y);

  // A player sent in goal after the wake changes hands, and back.
  outfield.Goalkeeper(true);
  // No frame has run since the switch, so the part list itself has to change at once.
  EXPECT_EQ(slotCount(outfield, FigureSlot::Gloves), 2);
  EXPECT_EQ(PartNamed(outfield, "Part_RightHand"), nullptr);
  outfield.Goalkeeper(false);
  // A frame passes before the objects are counted, so this looks at what is left in the tree after
  // both switches: one bare hand, with neither a second one nor a leftover glove.
  world.Frame();
  EXPECT_EQ(slotCount(outfield, FigureSlot::Gloves), 0);
  std::map<std::string, int> names;
  CountNames(outfield.GetGameObject(), names);
  EXPECT_EQ(names["Part_RightHand"], 1);
  EXPECT_EQ(names["Part_RightGlove"], 0);
}

TEST(HumanoidFigure, TheHeightScaleScalesTheWholeFigureFromTheGround) {
  TestWorld world;
  HumanoidFigure& standard = MakeFigure(world);
  const float top = TopOf(standard);
  EXPECT_NEAR(top, 8.0f, 0.2f) << "about 1.8 m";
  EXPECT_NEAR(BottomOf(standard), 0.0f, 1e-3f) << "boots on the ground";

  HumanoidFigure& tall = MakeFigure(world, false, 1.1f);
  EXPECT_NEAR(TopOf(tall), top * 1.1f, 1e-3f);
  // The player object keeps a scale of one, so the extra height has to come from the bones and
  // parts below it.
  EXPECT_TRUE(Approximately(tall.GetGameObject().GetTransform().LocalScale(), Vector3::One()));

  // A change after the wake must reach the parts already built, and the boots must stay on the
  // ground as the figure shrinks.
  standard.HeightScale(0.9f);
  EXPECT_NEAR(TopOf(standard), top * 0.9f, 1e-3f);
  EXPECT_NEAR(BottomOf(standard), 0.0f, 1e-3f);
}

TEST(HumanoidFigure, RefusesHeightScalesOutsideTheRangeItselfAndAsAField) {
  TestWorld world;
  HumanoidFigure& figure = MakeFigure(world, false, 1.05f);
  // Describe fills this list, which gives the test the field's own setter. A value can arrive that
  // way without a direct call to HeightScale, so both ways in have to refuse the same values.
  std::vector<FieldInfo> fields;
  ComponentType<HumanoidFigure> type(fields);
  HumanoidFigure::Describe(type);
  const auto field = std::find_if(fields.begin(), fields.end(),
                                  [](const FieldInfo& info) { return info.name == "heightScale"; });
  ASSERT_NE(field, fields.end());

  // The first two lie just outside the limits. NaN is here because it compares false with
  // everything, so a plain "below the least or above the most" test would let it through.
  for (const float refused : {0.84f, 1.16f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(figure.HeightScale(refused));
    EXPECT_FALSE(field->set(figure, refused));
    // The starting 1.05 is neither the default nor a limit, so a refused value that reset or
    // clamped the scale would show up here.
    EXPECT_EQ(figure.HeightScale(), 1.05f);
  }
  EXPECT_TRUE(figure.HeightScale(HumanoidFigure::kMinHeightScale));
  EXPECT_TRUE(field->set(figure, HumanoidFigure::kMaxHeightScale));
  EXPECT_EQ(figure.HeightScale(), HumanoidFigure::kMaxHeightScale);
}

TEST(HumanoidFigure, AKitMaterialColoursTheKitAndWhatItLacksComesFromTheLook) {
  TestWorld world;
  HumanoidFigure& figure = MakeFigure(world);
  FigureLook look;
  look.shirt = Color::Red();
  look.shorts = Color::Blue();
  look.socks = Color::Green();
  look.number = Color::Yellow();
  figure.Look(look);
  EXPECT_EQ(figure.SlotColor(FigureSlot::Shirt).r, 1.0f);

  auto kit = std::make_shared<Material>("Kit_Home");
  kit->SetColor(HumanoidFigure::kShirtColorProperty, Color::Rgb(0, 128, 0));
  kit->SetColor(HumanoidFigure::kSocksColorProperty, Color::Black());
  // A kit has no say over skin, so this blue must be ignored and the skin slot must still show the
  // look's colour.
  kit->SetColor("_SkinColor", Color::Blue());
  figure.Kit(kit);

  struct Case {
    FigureSlot slot;
    Color expected;
  };
  // Shirt and socks are set on the kit and must win over the look; shorts and number are missing
  // from it and must fall back.
  for (const Case& c : {Case{FigureSlot::Shirt, Color::Rgb(0, 128, 0)},
                        Case{FigureSlot::Socks, Color::Black()}, Case{FigureSlot::Shorts, look.shorts},
                        Case{FigureSlot::Number, look.number}, Case{FigureSlot::Skin, look.skin}}) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    const Color shown = figure.SlotColor(c.slot);
    EXPECT_EQ(shown.r, c.expected.r);
    EXPECT_EQ(shown.g, c.expected.g);
    EXPECT_EQ(shown.b, c.expected.b);
  }

  // Read when asked, so a kit changed later shows at once.
  kit->SetColor(HumanoidFigure::kNumberColorProperty, Color::White());
  EXPECT_EQ(figure.SlotColor(FigureSlot::Number).g, 1.0f);
  // Without a kit the shirt is the look's red again. The kit's shirt has no red in it, so a colour
  // left over from the kit would fail.
  figure.Kit(nullptr);
  EXPECT_EQ(figure.SlotColor(FigureSlot::Shirt).r, 1.0f);
}

TEST(HumanoidFigure, LeftAndRightMirrorEachOther) {
  TestWorld world;
  // The second round puts gloves on the figure, so they are checked as pairs too.
  for (const bool goalkeeper : {false, true}) {
    HumanoidFigure& figure = MakeFigure(world, goalkeeper);
    int pairs = 0;
    for (const BodyPart* left : figure.Parts()) {
      const std::string& name = left->GetGameObject().Name();
      const Vector3 centre = left->GetTransform().Position();
      // Searching backwards from position 0 can only match at the very start, which makes this a
      // "starts with" test. Right-hand parts are skipped, as they are reached through their left
      // partners, and whatever has no side must sit on the midline.
      if (name.rfind("Part_Left", 0) != 0) {
        if (name.rfind("Part_Right", 0) != 0) {
          EXPECT_NEAR(centre.x, 0.0f, 1e-4f) << name;
        }
        continue;
      }
      SCOPED_TRACE(name);
      // "Part_Left" is 9 characters long, so "Part_LeftBoot" leaves "Boot" and looks up
      // "Part_RightBoot".
      const BodyPart* right = PartNamed(figure, "Part_Right" + name.substr(9));
      ASSERT_NE(right, nullptr);
      ++pairs;
      EXPECT_LT(centre.x, 0.0f);
      EXPECT_EQ(right->shape, left->shape);
      EXPECT_EQ(right->slot, left->slot);
      EXPECT_TRUE(Approximately(right->size, left->size));
      EXPECT_TRUE(Approximately(right->GetTransform().Position(), {-centre.x, centre.y, centre.z}));
      const Quaternion q = left->GetTransform().Rotation();
      // Mirroring across the x = 0 plane keeps a turn about x and reverses turns about y and z: a
      // lean of 30 degrees about z on the left is -30 on the right.
      EXPECT_TRUE(Approximately(right->GetTransform().Rotation(), Quaternion(q.x, -q.y, -q.z, q.w)));
    }
    // Without a least number of pairs the loop would pass with no left part found at all. The
    // count below then catches a right part that has no left partner.
    EXPECT_GE(pairs, 8);
    const auto parts = figure.Parts();
    EXPECT_EQ(std::count_if(parts.begin(), parts.end(),
                            [](const BodyPart* part) {
                              return part->GetGameObject().Name().rfind("Part_Right", 0) == 0;
                            }),
              pairs);
  }
}

TEST(HumanoidFigure, ReadsAsAnAthleteRatherThanAStackOfBoxes) {
  TestWorld world;
  HumanoidFigure& figure = MakeFigure(world);
  // A missing part is reported by name and gives back a default box, so the remaining comparisons
  // still run instead of reading through nullptr.
  auto bounds = [&](std::string_view name) {
    const BodyPart* part = PartNamed(figure, name);
    EXPECT_NE(part, nullptr) << name;
    return part ? BoundsOf(*part) : Bounds{};
  };

  EXPECT_GT(bounds("Part_Chest").half.x, bounds("Part_Torso").half.x * 1.2f) << "tapered to the waist";
  EXPECT_GT(bounds("Part_LeftShoulder").half.x, 0.0f);
  EXPECT_GT(bounds("Part_LeftThigh").half.x, bounds("Part_LeftShin").half.x) << "thighs thicker than shins";
  EXPECT_GT(bounds("Part_LeftShorts").half.x, bounds("Part_LeftThigh").half.x) << "shorts over the thighs";
  EXPECT_GT(bounds("Part_LeftSock").half.x, bounds("Part_LeftShin").half.x) << "socks over the shins";
  // The sock has to end below the origin of the lower leg bone.
  EXPECT_LT(bounds("Part_LeftSock").Top(), figure.Bone(HumanBone::LeftLowerLeg)->GetTransform().Position().y);

  const Bounds boot = bounds("Part_LeftBoot");
  EXPECT_GT(boot.half.z, boot.half.x * 2.0f) << "longer than wide";
  EXPECT_GT(boot.centre.z, figure.Bone(HumanBone::LeftFoot)->GetTransform().Position().z) << "toes forward";
  EXPECT_NEAR(boot.Bottom(), 0.0f, 1e-3f);

  const Bounds head = bounds("Part_Head");
  const Bounds hair = bounds("Part_Hair");
  EXPECT_GT(hair.Top(), head.Top());
  EXPECT_LT(hair.centre.z + hair.half.z, head.centre.z + head.half.z) << "the face stays bare";
  // The neck must reach up into the head, or a gap would show between them.
  EXPECT_GT(bounds("Part_Neck").Top(), head.Bottom());
}

}  // namespace
}  // namespace platform
