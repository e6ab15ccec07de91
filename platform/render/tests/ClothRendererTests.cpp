// The drawn net follows its cloth: one vertex per particle in world space, moved when a ball pushes
// into it, left alone while it rests, and the stadium hangs it across the goal mouth and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/ClothRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

// Serves as both the engine's fixed step and the frame time, so the tests can count frames as
// physics steps.
constexpr float kStep = 1.0f / 60.0f;

// Finds a renderer's items by comparing mesh pointers across the passes of the last render. The
// null check keeps a renderer that has no mesh yet from matching anything. The returned pointers
// lead into the passes' own lists, so use them before another frame replaces those.
std::vector<const DrawItem*> DrawnBy(testing::TestWorld& world, const ClothRenderer& renderer) {
  std::vector<const DrawItem*> found;
  for (const CameraPass& pass : world.Render().Passes()) {
    for (const DrawItem& item : pass.items) {
      if (renderer.GetMesh() && item.mesh == renderer.GetMesh().get()) found.push_back(&item);
    }
  }
  return found;
}

class ClothRendererTest : public ::testing::Test {
 protected:
  ClothRendererTest() {
    world.GetEngine().FixedStep(kStep);
    GameObject& eye = world.GetEngine().CreateObject("Camera");
    eye.GetTransform().Position({0, 0, 20});
    eye.GetTransform().LookAt({0, 0, 0});
    eye.AddComponent<Camera>();
  }

  // Leaves the new cloth in the fixture's cloth member, so a second call in one test would lose
  // the first. The default tint's alpha of 0.35 makes the net translucent.
  ClothRenderer& Net(const ClothGrid::Shape& shape, Color tint = Color(1, 1, 1, 0.35f)) {
    GameObject& net = world.GetEngine().CreateObject("Net");
    cloth = &net.AddComponent<Cloth>();
    EXPECT_TRUE(cloth->Shape(shape));
    auto& renderer = net.AddComponent<ClothRenderer>();
    renderer.Tint(tint);
    return renderer;
  }

  void Steps(int count) { world.Frames(count, kStep); }

  std::vector<const DrawItem*> Drawn(const ClothRenderer& renderer) { return DrawnBy(world, renderer); }

  // Copies the positions out, so that a before and an after can be compared although the mesh is
  // updated in between. The renderer must already have a mesh, which takes a physics step.
  std::vector<Vector3> MeshPositions(const ClothRenderer& renderer) {
    std::vector<Vector3> positions;
    for (const MeshVertex& vertex : renderer.GetMesh()->Vertices()) positions.push_back(vertex.position);
    return positions;
  }

  testing::TestWorld world;
  Cloth* cloth = nullptr;
};

// Render is called directly here, without a frame, so no physics step has run and the grid does
// not exist yet.
TEST_F(ClothRendererTest, NothingIsDrawnBeforeTheClothLaysOutItsGrid) {
  ClothRenderer& renderer = Net({12, 8, 6.0f, 4.0f});
  world.GetEngine().CreateObject("Bare").AddComponent<ClothRenderer>();
  world.Render().Render();
  ASSERT_EQ(world.Render().Passes().size(), 1u);
  EXPECT_TRUE(world.Render().Passes()[0].items.empty()) << "no grid yet, and no cloth at all";
  EXPECT_EQ(renderer.GetMesh(), nullptr);
  Steps(1);
  EXPECT_EQ(Drawn(renderer).size(), 1u) << "the first physics step lays the grid out";
}

TEST_F(ClothRendererTest, ABallPushedIntoTheNetMovesTheDrawnVertices) {
  ClothRenderer& renderer = Net({12, 8, 6.0f, 4.0f, true, false, true, true});
  GameObject& ball = world.GetEngine().CreateObject("Ball");
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.IsTrigger(true);
  // The cloth gets the sphere through this list, and the sphere pushes the net although it is a
  // trigger.
  cloth->SphereColliders({Handle<SphereCollider>(&sphere)});
  ball.GetTransform().Position({0, 0, 2});
  Steps(2);
  const std::vector<Vector3> before = MeshPositions(renderer);
  ASSERT_EQ(before.size(), 96u) << "one vertex per particle";
  for (const Vector3& vertex : before) ASSERT_NEAR(vertex.z, 0.0f, 1e-3f) << "flat before the ball comes";

  // The ball goes from z = 2 to 2 - 0.05 * 59 = -0.95 in small moves with a physics step after
  // each, so it presses into the net at z = 0 instead of jumping past it.
  for (int i = 0; i < 60; ++i) {
    ball.GetTransform().Position({0, 0, 2.0f - 0.05f * static_cast<float>(i)});
    Steps(1);
  }
  const std::vector<const DrawItem*> drawn = Drawn(renderer);
  ASSERT_EQ(drawn.size(), 1u);
  const DrawItem& item = *drawn[0];
  EXPECT_EQ(item.world, Matrix4x4::Identity()) << "the particles are already in the world";
  EXPECT_TRUE(item.twoSided);
  EXPECT_TRUE(item.transparent) << "a translucent tint";
  EXPECT_EQ(item.tint, Color(1, 1, 1, 0.35f));
  // 12 by 8 particles make 11 by 7 cells, with two triangles of three indices in each: 462.
  EXPECT_EQ(item.mesh->Indices().size(), 11u * 7u * 6u);

  const std::vector<Vector3> after = MeshPositions(renderer);
  ASSERT_EQ(after.size(), cloth->Positions().size());
  EXPECT_TRUE(std::equal(after.begin(), after.end(), cloth->Positions().begin()))
      << "drawn where the cloth is";
  // The ball travels towards negative z, so the lowest z is the tip of the bulge.
  const auto deepest = std::min_element(after.begin(), after.end(),
                                        [](const Vector3& a, const Vector3& b) { return a.z < b.z; });
  EXPECT_LT(deepest->z, -0.25f) << "the net bulges round the ball";
  EXPECT_EQ(after[0], before[0]) << "the pinned corner stays";
  const Bounds& bounds = item.mesh->GetBounds();
  EXPECT_FLOAT_EQ(bounds.min.z, deepest->z) << "the bounds follow the bulge";
}

TEST_F(ClothRendererTest, ARestingNetIsNotUploadedAgainAndAReshapedOneGetsANewGrid) {
  // Two pinned rows: nothing is free to move unless the object does.
  ClothRenderer& renderer = Net({6, 2, 5.0f, 1.0f, true, true}, Color::White());
  Steps(3);
  ASSERT_NE(renderer.GetMesh(), nullptr);
  EXPECT_FALSE(Drawn(renderer).at(0)->transparent) << "an opaque tint";
  const std::uint64_t resting = renderer.GetMesh()->Version();
  Steps(5);
  EXPECT_EQ(renderer.GetMesh()->Version(), resting);

  cloth->GetTransform().Position({0, 3, 0});
  Steps(1);
  EXPECT_NE(renderer.GetMesh()->Version(), resting);
  // The 5 by 1 grid is centred on its object, so at y = 3 its first corner is at x = -5 / 2 and y
  // = 3 + 1 / 2.
  EXPECT_EQ(MeshPositions(renderer)[0], Vector3(-2.5f, 3.5f, 0)) << "moved with the goal";

  ASSERT_TRUE(cloth->Shape({9, 2, 5.0f, 1.0f, true, true}));
  Steps(2);
  EXPECT_EQ(renderer.GetMesh()->Vertices().size(), 18u);
  // Nine particles a row put index 8 at the other end of the first row, at x = 5 / 2.
  EXPECT_EQ(MeshPositions(renderer)[8], Vector3(2.5f, 3.5f, 0));
}

TEST(ClothRenderer, TheStadiumHangsItsNetAcrossTheGoalMouthAndBack) {
  testing::TestWorld world;
  world.GetEngine().FixedStep(kStep);
  PrefabInstance stadium = Resources::Current().InstantiatePrefab("Plays/Stadium");
  ASSERT_NE(stadium.root, nullptr);
  for (const auto& problem : stadium.problems) ADD_FAILURE() << problem.Line();
  // A second of simulation lets the panels lay out and sag before they are measured.
  world.Frames(60, kStep);
  const GameObject* red = GameObject::Find("Stadium/Estadio/Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->GetComponentInChildren<MeshRenderer>(), nullptr) << "the static shape is no longer drawn";
  const std::vector<ClothRenderer*> panels = red->GetComponentsInChildren<ClothRenderer>();
  ASSERT_EQ(panels.size(), 4u) << "back, roof and both sides";

  // The mouth is 7.32 m x 2.44 m on the goal line at z = -85, the net 2 m deep.
  constexpr float kHalfWidth = 16.47f, kHeight = 10.98f, kLine = -85.0f, kBack = -94.0f, kSlack = 0.6f;
  // Starts inside out, so the first panel's bounds replace both ends.
  Bounds all{Vector3(1e9f, 1e9f, 1e9f), Vector3(-1e9f, -1e9f, -1e9f)};
  for (const ClothRenderer* panel : panels) {
    const std::vector<const DrawItem*> drawn = DrawnBy(world, *panel);
    ASSERT_EQ(drawn.size(), 1u) << panel->GetGameObject().Name();
    EXPECT_TRUE(drawn[0]->transparent) << panel->GetGameObject().Name();
    const Bounds& bounds = panel->GetMesh()->GetBounds();
    all.min = Vector3::Min(all.min, bounds.min);
    all.max = Vector3::Max(all.max, bounds.max);
  }
  // These limits are the sizes above times 4.5: 7.32 * 4.5 / 2 = 16.47 for half the width, 2.44 *
  // 4.5 = 10.98 for the height, and 2 * 4.5 = 9 behind -85 gives -94.
  EXPECT_NEAR(all.min.x, -kHalfWidth, 0.05f);
  EXPECT_NEAR(all.max.x, kHalfWidth, 0.05f);
  EXPECT_NEAR(all.min.y, 0.0f, 0.05f);
  EXPECT_NEAR(all.max.y, kHeight, kSlack) << "the roof may sag, never rise";
  // Together with the check before it, this lets the top lie up to 0.6 under the full height but
  // at most 0.05 over it.
  EXPECT_LE(all.max.y, kHeight + 0.05f);
  EXPECT_NEAR(all.min.z, kBack, kSlack);
  EXPECT_NEAR(all.max.z, kLine, 0.05f) << "nothing hangs in front of the goal line";
}

}  // namespace
}  // namespace platform
