/*
 * Checks cameras, render passes and mesh data without a graphics backend. The camera tests build
 * objects in a fresh TestWorld, run a frame where passes are needed, and read the resulting draw
 * items from the render system. The last test works on a Mesh alone. Pixel expectations rest on
 * the default 1280 x 720 screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/HumanoidFigure.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// Compares by distance, because the camera maths rounds; the tolerance is in the units of the
// vectors compared.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  return Vector3::Distance(a, b) < tolerance;
}

// Vertices with just a position set; the rest keeps the defaults of MeshVertex.
std::vector<MeshVertex> At(std::initializer_list<Vector3> positions) {
  std::vector<MeshVertex> vertices;
  for (const Vector3& position : positions) {
    MeshVertex vertex;
    vertex.position = position;
    vertices.push_back(vertex);
  }
  return vertices;
}

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(const char* name, Vector3 at, Vector3 lookAt) {
    GameObject& object = world.GetEngine().CreateObject(name);
    // The position comes first, since LookAt aims from where the object stands.
    object.GetTransform().Position(at);
    object.GetTransform().LookAt(lookAt);
    return object.AddComponent<Camera>();
  }

  testing::TestWorld world;
};

TEST_F(CameraTest, ScreenPointsAndWorldPointsMapBothWays) {
  Camera& camera = MakeCamera("Main Camera", {0, 40, -90}, {0, 0, 0});
  const Vector3 forward = camera.GetTransform().Forward();
  // The screen's centre looks straight ahead; the top edge half the field of view up.
  const Ray centre = camera.ScreenPointToRay({640, 360});
  EXPECT_TRUE(Near(centre.direction, forward));
  // The ray starts on the near plane rather than at the camera itself.
  EXPECT_NEAR(Vector3::Distance(centre.origin, camera.GetTransform().Position()), camera.NearClipPlane(),
              1e-3f);
  // Screen y grows upwards, so 720 is the top edge. The 30 degrees are half of a 60 degree field
  // of view.
  const Ray top = camera.ScreenPointToRay({640, 720});
  EXPECT_NEAR(Vector3::Angle(top.direction, forward), 30.0f, 0.05f);
  EXPECT_GT(top.direction.y, forward.y);
  const Ray right = camera.ScreenPointToRay({1280, 360});
  EXPECT_GT(Vector3::Dot(right.direction, camera.GetTransform().Right()), 0.0f) << "x grows to the right";

  // The z of a screen point is its depth in front of the camera, and it has to survive the round
  // trip along with x and y.
  for (const Vector3 pixel : {Vector3(100, 600, 5), Vector3(640, 360, 120), Vector3(1200, 30, 47)}) {
    const Vector3 point = camera.ScreenToWorldPoint(pixel);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(point), pixel, 1e-2f));
  }
  // The clip space runs from -1 at the near plane to 1 at the far one.
  const Matrix4x4 toClip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  EXPECT_NEAR(toClip.MultiplyPoint(camera.ScreenToWorldPoint({640, 360, camera.NearClipPlane()})).z, -1.0f,
              1e-3f);
  EXPECT_NEAR(toClip.MultiplyPoint(camera.ScreenToWorldPoint({640, 360, camera.FarClipPlane()})).z, 1.0f,
              1e-3f);
  // The top right pixel corner maps to 1, 1 in clip space at a depth between the planes.
  const Vector3 corner = toClip.MultiplyPoint(camera.ScreenToWorldPoint({1280, 720, 50}));
  EXPECT_NEAR(corner.x, 1.0f, 1e-3f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-3f);

  // Setters refuse unusable values by returning false: an empty viewport, a zero angle, and a far
  // plane nearer than the near one.
  EXPECT_FALSE(camera.Viewport({0, 0, 0, 1})) << "a viewport with no area";
  EXPECT_FALSE(camera.FieldOfView(0));
  EXPECT_FALSE(camera.ClipPlanes(10, 5));
}

// Follows a tap from end to end: find the main camera by its tag, turn a pixel into a ray, and
// cast it at a collider.
TEST_F(CameraTest, TheMainCameraCastsTheTapRayIntoThePhysics) {
  Camera& menu = MakeCamera("MenuCamera", {0, 0, -10}, {0, 0, 0});
  Camera& play = MakeCamera("Main Camera", {0, 40, -90}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(), nullptr) << "no camera is tagged yet";
  menu.GetGameObject().Tag(Camera::kMainTag);
  play.GetGameObject().Tag(Camera::kMainTag);
  EXPECT_EQ(Camera::Main(), &menu);
  // Both cameras keep the tag, so disabling the first is enough to hand over to the second.
  menu.Enabled(false);
  EXPECT_EQ(Camera::Main(), &play) << "the menu cameras are off during a play";

  GameObject& ball = world.GetEngine().CreateObject("oBall");
  ball.AddComponent<SphereCollider>().Radius(1.0f);
  const Vector3 onScreen = play.WorldToScreenPoint(ball.GetTransform().Position());
  const auto hit = world.Physics().Raycast(Camera::Main()->ScreenPointToRay({onScreen.x, onScreen.y}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &ball);
  // The camera is about 98 units away, where 200 pixels span some 30 units, far outside the ball's
  // radius of 1.
  EXPECT_FALSE(world.Physics().Raycast(Camera::Main()->ScreenPointToRay({onScreen.x + 200, onScreen.y})));
}

TEST_F(CameraTest, EachCameraListsWhatItsMaskSeesInDepthOrder) {
  Camera& far = MakeCamera("Far", {0, 10, -50}, {0, 0, 0});
  Camera& overlay = MakeCamera("Overlay", {0, 10, -50}, {0, 0, 0});
  overlay.Depth(5);
  far.Depth(-1);
  // Only bit 9 is set, so this camera sees "Bubble" and none of the objects on layer 0.
  overlay.CullingMask(1u << 9);
  auto mesh = std::make_shared<Mesh>("Tri");
  ASSERT_TRUE(mesh->Set(At({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), {0, 1, 2}));
  // The renderers share one mesh and start without a material, which does not stop them from being
  // listed.
  auto add = [&](const char* name, int layer) -> MeshRenderer& {
    GameObject& object = world.GetEngine().CreateObject(name);
    object.Layer(layer);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    return renderer;
  };
  MeshRenderer& pitch = add("Pitch", 0);
  add("Bubble", 9);
  MeshRenderer& hidden = add("Hidden", 0);
  hidden.GetGameObject().SetActive(false);
  // The passes are built during the frame, so the setup has to be finished before it.
  world.Frame();
  const auto& passes = world.Render().Passes();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].camera, &far);
  EXPECT_EQ(passes[0].items.size(), 2u) << "everything but the inactive object";
  EXPECT_EQ(passes[1].camera, &overlay);
  ASSERT_EQ(passes[1].items.size(), 1u);
  EXPECT_EQ(passes[1].viewport.width, 1280);

  // A shared material is one asset; a renderer's own copy stays its own.
  world.GetStorage().Assets().GetMaterial("Cesped");
  ASSERT_TRUE(pitch.MaterialName("Cesped"));
  add("Lines", 0).MaterialName("Cesped");
  // This changes the asset that "Lines" holds too. OwnMaterial then copies it, so the red stays
  // with the pitch.
  pitch.SharedMaterial()->SetColor("_Color", Color::Green());
  pitch.OwnMaterial().SetColor("_Color", Color::Red());
  EXPECT_EQ(world.GetStorage().Assets().GetMaterial("Cesped")->GetColor("_Color"), Color::Green());
  world.Frame();
  std::vector<Color> drawn;
  for (const DrawItem& item : world.Render().Passes()[0].items) {
    // "Bubble" is also in this pass but has no material, so it is left out. The others come in the
    // order they were enabled, the pitch first.
    if (item.material) drawn.push_back(*item.material->GetColor("_Color"));
  }
  EXPECT_THAT(drawn, ElementsAre(Color::Red(), Color::Green()));
}

// Three figures at x 0, 10 and 20 must end up as two items, as opaque parts and transparent
// shadows cannot share a batch.
TEST_F(CameraTest, FiguresAreMergedIntoOneDrawAndTheirShadowsIntoAnother) {
  MakeCamera("Main Camera", {0, 40, -90}, {0, 0, 0});
  std::vector<HumanoidFigure*> figures;
  for (int i = 0; i < 3; ++i) {
    GameObject& player = world.GetEngine().CreateObject("Player");
    player.GetTransform().Position({static_cast<float>(i) * 10.0f, 0, 0});
    figures.push_back(&player.AddComponent<HumanoidFigure>());
    player.AddComponent<FigureRenderer>();
  }
  FigureLook look;
  look.shirt = Color::Red();
  figures[1]->Look(look);
  world.Frame();
  const auto& items = world.Render().Passes().at(0).items;
  ASSERT_EQ(items.size(), 2u) << "the parts of every figure, and their shadows";
  ASSERT_NE(items[0].transparent, items[1].transparent);
  const DrawItem& parts = items[0].transparent ? items[1] : items[0];
  // The merged vertices are already in world space, so the item itself must not move them again.
  EXPECT_EQ(parts.world, Matrix4x4::Identity());
  // The merged parts stand where the figures do, in their slots' colours.
  const Bounds& bounds = parts.mesh->GetBounds();
  // The last figure stands at x 20 and reaches about 1.3 further out.
  EXPECT_NEAR(bounds.max.x, 20.0f + 1.3f, 0.5f);
  EXPECT_NEAR(bounds.max.y, 8.1f, 0.2f);
  int red = 0;
  // Merging multiplies the tint into the vertex colours, so the shirt can be counted by exact
  // colour.
  for (const MeshVertex& vertex : parts.mesh->Vertices()) red += vertex.color == Color::Red() ? 1 : 0;
  EXPECT_GT(red, 50) << "the second player's shirt";

  // Near the camera the same figures are drawn with finer solids.
  const std::size_t far = parts.mesh->Vertices().size();
  // Brings the figures from about 98 units to under 30 from the camera. The old vertex count was
  // saved as a number because the next frame rebuilds the items that "parts" refers to.
  for (HumanoidFigure* figure : figures) {
    const Vector3 at = figure->GetTransform().Position();
    figure->GetTransform().Position({at.x * 0.3f, 20.0f, -70.0f});
  }
  world.Frame();
  for (const DrawItem& item : world.Render().Passes().at(0).items) {
    if (!item.transparent) {
      EXPECT_GT(item.mesh->Vertices().size(), far * 2);
    }
  }
}

TEST(MeshData, AMeshRefusesIndicesOutOfRangeAndWorksOutItsNormals) {
  Mesh mesh("Quad");
  // Two vertices allow the indices 0 and 1, so 2 is refused, and the mesh stays empty.
  EXPECT_FALSE(mesh.Set(At({{0, 0, 0}, {0, 1, 0}}), {0, 1, 2})) << "an index out of range";
  EXPECT_TRUE(mesh.Empty());
  EXPECT_FALSE(mesh.Set(At({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), {0, 1})) << "not whole triangles";
  // Clockwise seen from -z: the front faces -z.
  ASSERT_TRUE(mesh.Set(At({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), {0, 1, 2}));
  mesh.RecalculateNormals();
  // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), which is the normal
  // expected here.
  EXPECT_TRUE(Near(mesh.Vertices()[0].normal, {0, 0, -1}));
  const std::uint64_t version = mesh.Version();
  // New positions keep the triangles but must raise the version and refresh the bounds, here to a
  // maximum of (3, 2, 0).
  EXPECT_TRUE(mesh.SetPositions({{0, 0, 0}, {0, 2, 0}, {3, 0, 0}}));
  EXPECT_GT(mesh.Version(), version);
  EXPECT_TRUE(Near(mesh.GetBounds().max, {3, 2, 0}));
  // One position for three vertices is refused, since the count has to match.
  EXPECT_FALSE(mesh.SetPositions({{0, 0, 0}}));
}

}  // namespace
}  // namespace platform
