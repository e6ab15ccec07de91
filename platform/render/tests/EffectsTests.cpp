/*
 * Runs particle systems, billboards, lines and trails in a test world and checks both their own
 * state and the quads they hand over for drawing. Tests set a component's fields, advance time
 * with frames or Simulate, then read particles and samples directly or the draw items from the
 * render passes. Drawn renders without a frame, so ages stay where the test left them. The meshes
 * are built facing a camera, and tests that use Drawn need exactly one. Loops over cases destroy
 * or reset their object, so that one case leaves nothing for the next to draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/testing/TestWorld.h"

namespace platform {
namespace {

bool Near(const Color& a, const Color& b, float tolerance = 1e-3f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance && std::fabs(a.a - b.a) < tolerance;
}

Vector3 Translation(const Matrix4x4& world) { return {world.m[12], world.m[13], world.m[14]}; }

// Where a drawn vertex is in the world.
Vector3 WorldOf(const DrawItem& item, const MeshVertex& vertex) {
  return item.world.MultiplyPoint3x4(vertex.position);
}

class EffectsTest : public ::testing::Test {
 protected:
  // The position is set before LookAt, since the direction to the target depends on where the
  // camera stands.
  Camera& MakeCamera(const char* name, Vector3 at, Vector3 lookAt = Vector3::Zero()) {
    GameObject& object = world.GetEngine().CreateObject(name);
    object.GetTransform().Position(at);
    object.GetTransform().LookAt(lookAt);
    return object.AddComponent<Camera>();
  }

  template <class T>
  T& Make(const char* name, Vector3 at = Vector3::Zero()) {
    GameObject& object = world.GetEngine().CreateObject(name);
    object.GetTransform().Position(at);
    return object.AddComponent<T>();
  }

  // A system that does nothing until told: no emission of its own, still particles at the origin.
  ParticleSystem& Quiet(const char* name = "Sparks") {
    // These fields are set before the first frame runs, so that the system has not started or
    // emitted by then.
    auto& system = Make<ParticleSystem>(name);
    system.playOnAwake = false;
    system.rateOverTime = 0.0f;
    system.startSpeed = 0.0f;
    system.shape = ParticleShape::Sphere;
    system.radius = 0.0f;
    return system;
  }

  // The items of the only pass after a render of this frame.
  const std::vector<DrawItem>& Drawn() {
    // Renders without advancing the clock. The list belongs to the render system and is returned
    // by reference, so read it before the next render. If there is no pass, at(0) throws and the
    // test fails instead of reading past the end.
    world.Render().Render();
    const auto& passes = world.Render().Passes();
    EXPECT_EQ(passes.size(), 1u);
    return passes.at(0).items;
  }

  testing::TestWorld world;
};

struct EmissionCase {
  const char* label;
  float rate;
  std::vector<ParticleBurst> bursts;
  float lifetime;
  float duration;
  bool loop;
  int maxParticles;
  double seconds;
  int count;
  bool playing;
};

TEST_F(EffectsTest, ParticlesAreBornByRateAndBurstsWithinTheCapAndDieOfAge) {
  // Counts follow from rate, bursts and age. Run for 1.25 s, the one-second cycle gives 5 at 0, 7
  // at 0.5 and 5 again at 1.0, so 17. A rate of 20 with half a second of life levels out at 20 *
  // 0.5 = 10. The burst at 1.5 lies outside a duration of 1 and does not fire.
  const std::vector<EmissionCase> cases = {
      {"a rate over one second", 30, {}, 10, 5, true, 1000, 1.0, 30, true},
      {"bursts within the cycle", 0, {{0.0f, 5}, {0.5f, 7}}, 10, 1, true, 1000, 0.75, 12, true},
      {"bursts again in the next cycle", 0, {{0.0f, 5}, {0.5f, 7}}, 10, 1, true, 1000, 1.25, 17, true},
      {"a burst past the duration never comes", 0, {{0.0f, 5}, {1.5f, 7}}, 10, 1, false, 1000, 2.0, 5, false},
      {"one cycle only", 20, {}, 10, 1, false, 1000, 2.0, 20, false},
      {"the cap", 1000, {{0.0f, 80}}, 10, 5, true, 50, 1.0, 50, true},
      {"lifetimes end", 0, {{0.0f, 5}}, 0.5f, 5, true, 1000, 0.6, 0, true},
      {"rate and lifetime balance", 20, {}, 0.5f, 5, true, 1000, 2.0, 10, true},
  };
  for (const EmissionCase& c : cases) {
    auto& system = Make<ParticleSystem>(c.label);
    system.rateOverTime = c.rate;
    system.bursts = c.bursts;
    system.startLifetime = c.lifetime;
    system.duration = c.duration;
    system.loop = c.loop;
    system.maxParticles = c.maxParticles;
    world.RunFor(c.seconds);
    // A birth or death due right at the end of the run may fall a frame either way, hence the
    // tolerance of one. The cap gets none.
    EXPECT_NEAR(system.ParticleCount(), c.count, 1) << c.label;
    EXPECT_LE(system.ParticleCount(), c.maxParticles) << c.label;
    EXPECT_EQ(system.IsPlaying(), c.playing) << c.label;
    Destroy(system.GetGameObject());
    world.Frame();
  }
}

TEST_F(EffectsTest, StopLetsParticlesFinishWhileClearingEndsThemAndPlayStartsOver) {
  auto& system = Make<ParticleSystem>("Confetti");
  system.rateOverTime = 0.0f;
  system.bursts = {{0.0f, 5}};
  system.startLifetime = 2.0f;
  system.duration = 1.0f;
  system.loop = false;
  world.Frame();
  EXPECT_EQ(system.ParticleCount(), 5);

  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_TRUE(system.IsAlive()) << "the particles in flight";
  // The life is 2 s: at 1.5 s the five are still in flight, and after another 0.6 they are past
  // it.
  world.RunFor(1.5);
  EXPECT_EQ(system.ParticleCount(), 5);
  world.RunFor(0.6);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());

  // A system that ran its one cycle out plays again from the start, bursts and all.
  system.Play();
  // 1.5 s outlasts the one-second cycle but not the two-second lives, so emission is over while
  // the five particles remain.
  world.RunFor(1.5);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_EQ(system.ParticleCount(), 5);
  system.Play();
  EXPECT_FLOAT_EQ(system.CycleTime(), 0.0f);
  // The second start adds five to the five still alive, since Play does not clear.
  world.Frame();
  EXPECT_EQ(system.ParticleCount(), 10);

  system.Stop(true);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
  system.Emit(3);
  EXPECT_EQ(system.ParticleCount(), 3) << "Emit works while stopped";
  system.maxParticles = 4;
  // Three are there already, so the cap of 4 lets in just one of these.
  system.Emit(3);
  EXPECT_EQ(system.ParticleCount(), 4);
  system.Play();
  system.Clear();
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_TRUE(system.IsPlaying()) << "clearing does not stop the emission";
}

TEST_F(EffectsTest, AStoppedClockFreezesParticlesAndTrails) {
  auto& system = Make<ParticleSystem>("Smoke");
  system.startLifetime = 1.0f;
  system.gravityModifier = 1.0f;
  auto& trail = Make<TrailRenderer>("Ball");
  trail.time = 1.0f;
  for (int i = 0; i < 30; ++i) {
    trail.GetTransform().Position({static_cast<float>(i) * 0.2f, 0, 0});
    world.Frame();
  }
  // auto takes copies here. References would follow the live lists and compare them with
  // themselves.
  const auto particles = system.Particles();
  const auto samples = trail.Samples();
  ASSERT_GT(particles.size(), 3u);
  world.GetEngine().TimeScale(0.0f);
  // Three seconds is well past the one-second lives, so time that leaked through a scale of 0
  // would show as changed ages or missing entries.
  world.RunFor(3.0);
  ASSERT_EQ(system.Particles().size(), particles.size());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    EXPECT_EQ(system.Particles()[i].age, particles[i].age);
    EXPECT_EQ(system.Particles()[i].position, particles[i].position);
  }
  ASSERT_EQ(trail.Samples().size(), samples.size());
  EXPECT_EQ(trail.Samples().front().age, samples.front().age);
  world.GetEngine().TimeScale(1.0f);
  // 1.1 s outlasts what was recorded in both lists. The ball rests meanwhile, so the trail has
  // little to replace the old samples with.
  world.RunFor(1.1);
  EXPECT_NE(system.Particles().front().age, particles.front().age);
  EXPECT_LT(trail.Samples().size(), samples.size());
}

TEST_F(EffectsTest, ColourAndSizeFollowTheLifeOfEachParticle) {
  MakeCamera("Main Camera", {0, 0, -10});
  ParticleSystem& system = Quiet();
  system.startLifetime = 2.0f;
  system.startSize = 2.0f;
  system.startColor = Color(1, 1, 1, 0.5f);
  // The gradient and the curve are multiplied by the start values. At 0.5 s of 2 s, a quarter of
  // the life, the alpha is 0.75 * 0.5 = 0.375 and the size is (1 + 2 * 0.25) * 2 = 3.
  system.colorOverLifetime = ColorGradient{{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
  system.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  struct Sample {
    float age;
    Color color;
    float size;
  };
  for (const Sample& s :
       {Sample{0.0f, Color(1, 0, 0, 0.5f), 2.0f}, Sample{0.5f, Color(0.75f, 0, 0.25f, 0.375f), 3.0f},
        Sample{1.0f, Color(0.5f, 0, 0.5f, 0.25f), 4.0f},
        Sample{1.5f, Color(0.25f, 0, 0.75f, 0.125f), 5.0f}}) {
    system.Clear();
    system.Emit(1);
    // Simulate moves this one system on by the exact age, and Drawn adds no time to it.
    system.Simulate(s.age);
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), 1u) << s.age;
    const std::vector<MeshVertex>& quad = items[0].mesh->Vertices();
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_TRUE(Near(quad[0].color, s.color)) << "at " << s.age;
    EXPECT_NEAR(Vector3::Distance(quad[0].position, quad[1].position), s.size, 1e-4f) << "at " << s.age;
    EXPECT_NEAR(Vector3::Distance(quad[1].position, quad[2].position), s.size, 1e-4f) << "at " << s.age;
  }
}

TEST_F(EffectsTest, ShapesBearParticlesWhereTheyOpen) {
  struct ShapeCase {
    ParticleShape shape;
    std::function<bool(const ParticleSystem::Particle&)> inside;
  };
  // The limits come from the settings in the loop below: radius 2, angle 30, speed 3. A box of 1
  // by 2 by 3 is centred, so its limits are 0.5, 1 and 1.5, and its particles fly straight
  // forward.
  const std::vector<ShapeCase> cases = {
      {ParticleShape::Sphere,
       [](const auto& p) {
         return p.position.Magnitude() <= 2.0f + 1e-4f && std::fabs(p.velocity.Magnitude() - 3.0f) < 1e-3f;
       }},
      {ParticleShape::Hemisphere,
       [](const auto& p) {
         return p.position.Magnitude() <= 2.0f + 1e-4f && p.position.z >= 0.0f && p.velocity.z >= 0.0f;
       }},
      {ParticleShape::Cone,
       [](const auto& p) {
         return std::fabs(p.position.z) < 1e-5f && p.position.Magnitude() <= 2.0f + 1e-4f &&
                Vector3::Angle(p.velocity, Vector3::Forward()) <= 30.0f + 1e-2f &&
                // Leaning outwards: the way it flies across the axis is the way it lies off it.
                p.velocity.x * p.position.x + p.velocity.y * p.position.y >= -1e-4f;
       }},
      {ParticleShape::Box,
       [](const auto& p) {
         return std::fabs(p.position.x) <= 0.5f && std::fabs(p.position.y) <= 1.0f &&
                std::fabs(p.position.z) <= 1.5f && p.velocity == Vector3(0, 0, 3);
       }},
  };
  for (const ShapeCase& c : cases) {
    ParticleSystem& system = Quiet();
    system.shape = c.shape;
    system.radius = 2.0f;
    system.angle = 30.0f;
    system.boxSize = {1, 2, 3};
    system.startSpeed = 3.0f;
    system.Emit(300);
    float widest = 0.0f;
    for (const auto& particle : system.Particles()) {
      ASSERT_TRUE(c.inside(particle)) << static_cast<int>(c.shape) << " at " << particle.position.x << ","
                                      << particle.position.y << "," << particle.position.z;
      widest = std::max(widest, Vector3::Angle(particle.velocity, Vector3::Forward()));
    }
    // The angle limit alone would also pass if the particles flew straight ahead, so at least one
    // of the 300 must lean more than 25 of the 30 degrees.
    if (c.shape == ParticleShape::Cone) {
      EXPECT_GT(widest, 25.0f) << "the cone opens to its angle";
    }
    Destroy(system.GetGameObject());
  }
}

TEST_F(EffectsTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStayBehind) {
  MakeCamera("Main Camera", {0, 0, -20});
  for (const ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    ParticleSystem& system = Quiet();
    system.simulationSpace = space;
    system.startLifetime = 10.0f;
    // The particle is born at the origin before the object moves and turns, which is what tells
    // the two spaces apart.
    system.Emit(1);
    system.GetTransform().Position({5, 0, 0});
    system.GetTransform().EulerAngles({0, 90, 0});
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), 1u);
    Vector3 centre = Vector3::Zero();
    for (const MeshVertex& vertex : items[0].mesh->Vertices()) centre += WorldOf(items[0], vertex) * 0.25f;
    EXPECT_TRUE(
        math::Approximately(centre, space == ParticleSpace::Local ? Vector3(5, 0, 0) : Vector3::Zero()));
    // The item's matrix sits at the system in both spaces, so the vertices of a world particle
    // have to be stored relative to it to come out at the origin.
    EXPECT_TRUE(math::Approximately(Translation(items[0].world), {5, 0, 0}))
        << "sorted by where the system is";
    Destroy(system.GetGameObject());
    world.Frame();
  }
  // Gravity pulls down in the world whichever way a local system is turned.
  ParticleSystem& falling = Quiet();
  falling.GetTransform().EulerAngles({90, 0, 0});
  falling.gravityModifier = 1.0f;
  falling.startLifetime = 10.0f;
  falling.Emit(1);
  world.RunFor(1.0);
  // Turns the local position back into the world. The object stands at the origin, so the rotation
  // is enough. After 1 s the fall is about 9.8 / 2 = 4.9, and the tolerance in y leaves room for
  // stepwise integration.
  const Vector3 fallen = falling.GetTransform().Rotation() * falling.Particles().front().position;
  EXPECT_NEAR(fallen.y, -4.9f, 0.15f);
  EXPECT_NEAR(fallen.x, 0.0f, 1e-3f);
  EXPECT_NEAR(fallen.z, 0.0f, 1e-3f);
}

// Every kind draws, for each camera, one transparent item of a mesh of that camera's own, each face
// turned to it, its quads spanning the whole texture; the meshes are the same from frame to frame.
TEST_F(EffectsTest, EachCameraGetsItsOwnMeshTurnedToIt) {
  // make is a function so that a renderer is created only when its turn comes. A pass is expected
  // to hold one item, so two kinds must not exist together.
  struct Kind {
    const char* name;
    std::function<Renderer&()> make;
  };
  const std::vector<Kind> kinds = {
      {"particles",
       [&]() -> Renderer& {
         ParticleSystem& system = Quiet();
         system.startLifetime = 100.0f;
         system.shape = ParticleShape::Box;
         system.boxSize = {4, 4, 4};
         system.startRotation = 30.0f;
         system.Emit(20);
         return system;
       }},
      {"billboard",
       [&]() -> Renderer& {
         return Make<BillboardRenderer>("Marker", {1, 2, 0});
       }},
      {"line",
       [&]() -> Renderer& {
         auto& line = Make<LineRenderer>("Aim");
         const std::vector<Vector3> points = {{-3, 0, 0}, {0, 0.5f, 1}, {3, 0, 0}};
         line.SetPositions(points);
         return line;
       }},
      {"trail",
       [&]() -> Renderer& {
         auto& trail = Make<TrailRenderer>("Ball");
         // A trail samples movement over frames, so it needs these to have anything to draw.
         for (int i = 0; i < 10; ++i) {
           trail.GetTransform().Position({static_cast<float>(i) * 0.5f, 0, 0});
           world.Frame();
         }
         return trail;
       }},
  };
  const Camera& front = MakeCamera("Front", {0, 3, -15});
  MakeCamera("Side", {-12, 8, 6});
  for (const Kind& kind : kinds) {
    Renderer& renderer = kind.make();
    world.Frame();
    // The first round stores the meshes in pass order, and the second looks them up by camera,
    // front at 0. This relies on the front camera, made first, being drawn first.
    std::vector<const Mesh*> meshes;
    for (int frame = 0; frame < 2; ++frame) {
      const auto& passes = world.Render().Passes();
      ASSERT_EQ(passes.size(), 2u);
      for (const CameraPass& pass : passes) {
        ASSERT_EQ(pass.items.size(), 1u) << kind.name;
        const DrawItem& item = pass.items[0];
        EXPECT_TRUE(item.transparent);
        if (frame == 0) meshes.push_back(item.mesh);
        if (frame == 1) {
          EXPECT_EQ(item.mesh, meshes[pass.camera == &front ? 0 : 1]) << kind.name << " reuses it";
        }
        const Vector3 eye = pass.camera->GetTransform().Position();
        for (const MeshVertex& vertex : item.mesh->Vertices()) {
          const Vector3 toEye = (eye - WorldOf(item, vertex)).Normalized();
          // A limit of 0.2 allows about 78 degrees between the normal and the eye. A line or trail
          // can turn just about its own length, so it cannot face the camera squarely everywhere.
          EXPECT_GT(Vector3::Dot(vertex.normal, toEye), 0.2f)
              << kind.name << " for " << pass.camera->GetGameObject().Name();
          EXPECT_TRUE(vertex.uv.x >= 0 && vertex.uv.x <= 1 && vertex.uv.y >= 0 && vertex.uv.y <= 1);
        }
      }
      ASSERT_NE(meshes[0], meshes[1]) << kind.name << ": each camera its own";
      world.Frame();
    }
    Destroy(renderer.GetGameObject());
    world.Frame();
  }
}

TEST_F(EffectsTest, ABillboardFacesItsCameraAndAnUprightOneStandsStraight) {
  MakeCamera("Above", {0, 20, -5});
  auto& marker = Make<BillboardRenderer>("Marker", {0, 2, 0});
  marker.size = {2, 1};
  marker.color = Color(1, 0.8f, 0, 0.9f);
  for (const bool upright : {false, true}) {
    marker.upright = upright;
    const auto& items = Drawn();
    ASSERT_EQ(items.size(), 1u);
    const auto& quad = items[0].mesh->Vertices();
    ASSERT_EQ(quad.size(), 4u);
    // Corners run from bottom left to top left, top right and bottom right, so 0 to 1 is the
    // height and 0 to 3 the width.
    const Vector3 up = (quad[1].position - quad[0].position);
    const Vector3 right = (quad[3].position - quad[0].position);
    EXPECT_NEAR(up.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(right.Magnitude(), 2.0f, 1e-4f);
    EXPECT_EQ(quad[0].uv, Vector2(0, 0));
    EXPECT_EQ(quad[2].uv, Vector2(1, 1));
    EXPECT_EQ(quad[0].color, marker.color);
    // The steep camera keeps the two modes apart: the full direction to the eye is along (0, 18,
    // -5), while an upright quad keeps just the level part of it, which points back.
    const Vector3 toEye = (Vector3(0, 20, -5) - Vector3(0, 2, 0)).Normalized();
    if (upright) {
      EXPECT_TRUE(math::Approximately(up.Normalized(), Vector3::Up()));
      EXPECT_TRUE(math::Approximately(quad[0].normal, Vector3::Back()));
    } else {
      EXPECT_TRUE(math::Approximately(quad[0].normal, toEye));
      EXPECT_GT(Vector3::Dot(right, Vector3::Right()), 1.9f) << "the camera's right is the picture's right";
    }
  }
}

TEST_F(EffectsTest, ALineRunsFromItsStartValuesToItsEndValuesByDistance) {
  MakeCamera("Main Camera", {0, 0, -10});
  auto& line = Make<LineRenderer>("Aim", {0, 5, 0});
  line.startWidth = 1.0f;
  line.endWidth = 0.2f;
  line.startColor = Color(1, 0, 0, 1);
  line.endColor = Color(0, 0, 1, 0);
  struct LineCase {
    const char* label;
    std::vector<Vector3> points;
    bool worldSpace;
    bool loop;
    std::size_t vertices;
  };
  // A point gives a pair of vertices, and fewer than two points give nothing. The closed square
  // comes back to its first point at the end, so four points make five pairs.
  const std::vector<LineCase> cases = {
      {"no point", {}, true, false, 0},
      {"one point", {{1, 0, 0}}, true, false, 0},
      {"uneven stretches", {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, true, false, 6},
      {"in the object's frame", {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, false, false, 6},
      {"a closed square", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true, true, 10},
  };
  for (const LineCase& c : cases) {
    line.SetPositions(c.points);
    line.useWorldSpace = c.worldSpace;
    line.loop = c.loop;
    const auto& items = Drawn();
    if (c.vertices == 0) {
      EXPECT_TRUE(items.empty()) << c.label;
      continue;
    }
    ASSERT_EQ(items.size(), 1u) << c.label;
    const DrawItem& item = items[0];
    const auto& v = item.mesh->Vertices();
    ASSERT_EQ(v.size(), c.vertices) << c.label;
    // Vertices 2n and 2n + 1 lie on either side of point n: their distance is the width there, and
    // their midpoint is on the line.
    const auto width = [&](std::size_t pair) {
      return Vector3::Distance(v[2 * pair].position, v[2 * pair + 1].position);
    };
    const auto middle = [&](std::size_t pair) {
      return (WorldOf(item, v[2 * pair]) + WorldOf(item, v[2 * pair + 1])) * 0.5f;
    };
    const std::size_t last = c.vertices / 2 - 1;
    EXPECT_NEAR(width(0), 1.0f, 1e-4f) << c.label;
    EXPECT_NEAR(width(last), 0.2f, 1e-4f) << c.label;
    EXPECT_TRUE(Near(v[0].color, line.startColor)) << c.label;
    EXPECT_TRUE(Near(v[2 * last].color, line.endColor)) << c.label;
    const Vector3 origin = c.worldSpace ? Vector3::Zero() : Vector3(0, 5, 0);
    EXPECT_TRUE(math::Approximately(middle(0), origin + c.points[0])) << c.label;
    EXPECT_TRUE(math::Approximately(middle(last), origin + c.points[c.loop ? 0 : last])) << c.label;
    // The second point is 1 along a length of 4, so the width is 1 - 0.8 * 0.25 = 0.8. Going by
    // the count of points would put it at a half instead.
    if (!c.loop) {
      // A quarter of the way along, however many points came before.
      EXPECT_NEAR(width(1), 0.8f, 1e-4f) << c.label;
      EXPECT_TRUE(Near(v[2].color, Color(0.75f, 0, 0.25f, 0.75f))) << c.label;
    }
  }
  // The square's four points are still set, so 3 is the last valid index.
  EXPECT_FALSE(line.SetPosition(4, {}));
  EXPECT_TRUE(line.SetPosition(3, {2, 2, 0}));
}

TEST_F(EffectsTest, ATrailSamplesItsObjectAndLetsEachSampleAgeOut) {
  MakeCamera("Main Camera", {0, 2, -10});
  auto& trail = Make<TrailRenderer>("Ball");
  trail.time = 1.0f;
  trail.minVertexDistance = 0.25f;
  trail.startWidth = 0.5f;
  trail.endWidth = 0.1f;
  trail.startColor = Color(1, 1, 0, 1);
  trail.endColor = Color(1, 0, 0, 0);
  // 0.1 a frame: a sample every third frame.
  for (int i = 0; i < 120; ++i) {
    trail.GetTransform().Position({static_cast<float>(i) * 0.1f, 0, 0});
    world.Frame();
  }
  // A reference to the live list, which is why its size is copied into before further down.
  const auto& samples = trail.Samples();
  ASSERT_GT(samples.size(), 15u);
  EXPECT_LT(samples.size(), 25u);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GE(Vector3::Distance(samples[i].position, samples[i - 1].position), 0.25f - 1e-4f);
    EXPECT_LT(samples[i].age, samples[i - 1].age) << "oldest first";
  }
  EXPECT_LT(samples.front().age, 1.0f);
  // A sample goes once its age reaches time, so the oldest one left is just short of 1.
  EXPECT_GT(samples.front().age, 0.9f);

  // From the head at the object to the tail, aged towards the end values.
  const auto& items = Drawn();
  ASSERT_EQ(items.size(), 1u);
  const DrawItem& item = items[0];
  const auto& v = item.mesh->Vertices();
  ASSERT_GE(v.size(), 4u);
  // The first pair is placed at the object itself, even when the newest sample lies behind it.
  const Vector3 head = (WorldOf(item, v[0]) + WorldOf(item, v[1])) * 0.5f;
  EXPECT_TRUE(math::Approximately(head, trail.GetTransform().Position()));
  EXPECT_NEAR(Vector3::Distance(v[0].position, v[1].position), 0.5f, 1e-4f);
  EXPECT_TRUE(Near(v[0].color, trail.startColor));
  // Age, not distance, sets the fade along a trail: the tail stands at its age divided by time. At
  // t = 0.95 the width would be 0.5 - 0.4 * 0.95 = 0.12.
  const float t = samples.front().age / trail.time;
  const std::size_t tail = v.size() - 2;
  EXPECT_TRUE(math::Approximately((WorldOf(item, v[tail]) + WorldOf(item, v[tail + 1])) * 0.5f,
                                  samples.front().position));
  EXPECT_NEAR(Vector3::Distance(v[tail].position, v[tail + 1].position), 0.5f + (0.1f - 0.5f) * t, 1e-4f);
  EXPECT_TRUE(Near(v[tail].color, Color::Lerp(trail.startColor, trail.endColor, t)));
  EXPECT_LT(v[tail].color.a, 0.1f) << "the tail has all but faded";

  // Not emitting: the object goes on, the trail takes nothing more and runs out.
  trail.emitting = false;
  const std::size_t before = samples.size();
  for (int i = 0; i < 30; ++i) {
    trail.GetTransform().Position({12.0f + static_cast<float>(i) * 0.1f, 0, 0});
    world.Frame();
  }
  EXPECT_LT(trail.Samples().size(), before);
  // The back is the newest sample. Had the moving object still been sampled, it would be a few
  // frames old at most.
  EXPECT_GT(trail.Samples().back().age, 0.5f) << "no new sample";
  world.RunFor(0.6);
  EXPECT_TRUE(trail.Samples().empty());
  EXPECT_TRUE(Drawn().empty());

  trail.emitting = true;
  // At rest the trail takes a single sample over these ten frames, and the jump then adds the
  // second.
  world.Frames(10);
  trail.GetTransform().Position({20, 0, 0});
  world.Frame();
  EXPECT_EQ(trail.Samples().size(), 2u) << "a jump is one long stretch";
  trail.Clear();
  EXPECT_TRUE(trail.Samples().empty());
  EXPECT_TRUE(Drawn().empty()) << "the head alone draws nothing";
}

TEST_F(EffectsTest, DataSetsTheOneBurstTheLifeEndsAndRefusesNonsense) {
  const ComponentRegistry& registry = world.Components();
  ParticleSystem& system = Quiet();
  // The first Set creates the burst and the second changes that same one, so the list stays at one
  // entry.
  EXPECT_TRUE(registry.Set(system, "burstCount", 12));
  EXPECT_TRUE(registry.Set(system, "burstTime", 0.25f));
  ASSERT_EQ(system.bursts.size(), 1u);
  EXPECT_EQ(system.bursts[0].count, 12);
  EXPECT_FLOAT_EQ(system.bursts[0].time, 0.25f);
  // Naming the end alone leaves the start white, so halfway through the alpha is 0.5.
  EXPECT_TRUE(registry.Set(system, "colorOverLifetimeEnd", Color(1, 1, 1, 0)));
  EXPECT_EQ(system.colorOverLifetime.Evaluate(0.0f), Color::White()) << "the left-out end as a fresh system";
  EXPECT_TRUE(Near(system.colorOverLifetime.Evaluate(0.5f), Color(1, 1, 1, 0.5f)));
  EXPECT_TRUE(registry.Set(system, "sizeOverLifetimeEnd", 0.0f));
  EXPECT_FLOAT_EQ(system.sizeOverLifetime.Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(system.sizeOverLifetime.Evaluate(1.0f), 0.0f);
  EXPECT_TRUE(registry.Set(system, "shape", std::string("Hemisphere")));
  EXPECT_EQ(system.shape, ParticleShape::Hemisphere);
  // A cycle of no length, a negative cap and a negative count are refused, which Set reports by
  // returning false.
  EXPECT_FALSE(registry.Set(system, "duration", 0.0f));
  EXPECT_FALSE(registry.Set(system, "maxParticles", -1));
  EXPECT_FALSE(registry.Set(system, "burstCount", -2));
  for (const char* name : {"ParticleSystem", "LineRenderer", "TrailRenderer", "BillboardRenderer"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
}

}  // namespace
}  // namespace platform
