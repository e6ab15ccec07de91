// The launcher that flies the ball along a shot drawn on the grass, in its own test scene with the
// real physics: which drawings launch, the curve built from a drawing, the flight along it at any
// frame rate, and the release impulse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "plays3d/NuevoLanzador.h"

namespace {

using platform::Vector2;
using platform::Vector3;

enum class Ending { Up, Cancel, Hold };

class NuevoLanzadorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brivantix::RegisterGame(world.GetEngine().Scenes(), world.Components());
    const platform::PrefabInstance scene =
        platform::Resources::Current().InstantiatePrefab("Plays/TestPlayNuevo");
    ASSERT_NE(scene.root, nullptr);
    for (const auto& problem : scene.problems) ADD_FAILURE() << problem.Line();
    world.Frames(3);
    platform::GameObject* ball = world.GetEngine().FindWithTag("Pelota");
    ASSERT_NE(ball, nullptr);
    lanzador = ball->GetComponent<NuevoLanzador>();
    body = ball->GetComponent<platform::Rigidbody>();
    camera = platform::Camera::Main();
    ASSERT_TRUE(lanzador && body && camera);
  }

  Vector2 OnScreen(const Vector3& point) const {
    const Vector3 pixel = camera->WorldToScreenPoint(point);
    return {pixel.x, pixel.y};
  }

  // A finger put down at the first point and dragged through the others, `perFrame` units of
  // ground a frame.
  void Draw(const std::vector<Vector3>& through, float perFrame, Ending ending = Ending::Up) {
    platform::Input& input = world.GetInput();
    const int id = ++touches;
    input.QueueTouchDown(id, OnScreen(through.front()));
    world.Frame();
    for (std::size_t i = 1; i < through.size(); ++i) {
      const Vector3 from = through[i - 1];
      const int frames =
          std::max(1, static_cast<int>(std::ceil(Vector3::Distance(from, through[i]) / perFrame)));
      for (int f = 1; f <= frames; ++f) {
        input.QueueTouchMove(id, OnScreen(Vector3::Lerp(from, through[i],
                                                        static_cast<float>(f) / static_cast<float>(frames))));
        world.Frame();
      }
    }
    if (ending == Ending::Up) input.QueueTouchUp(id, OnScreen(through.back()));
    if (ending == Ending::Cancel) input.QueueTouchCancel(id);
    // A few physics steps, where the pointer is read.
    world.RunFor(0.1);
  }

  // A shot set up by hand, as a finished drawing leaves it, launched at the next physics step.
  void Launch(const Vector3& start, const Vector3& end, const std::vector<Vector3>& points) {
    lanzador->vCurveStart = start;
    lanzador->vCurveEnd = end;
    lanzador->TouchSwipePoints = points;
    lanzador->bLazarBalon = true;
  }

  // Builds the curve of a shot without flying it.
  void Build(const Vector3& start, const Vector3& end, const std::vector<Vector3>& points) {
    lanzador->vCurveStart = start;
    lanzador->vCurveEnd = end;
    lanzador->TouchSwipePoints = points;
    lanzador->CurveParams();
    lanzador->CreateCurve();
  }

  // Frames until the launch has started and handed the ball back to physics; how many after the
  // start, or -1 when it never did within `limit`.
  int FramesToRelease(int limit, double frame = platform::testing::TestWorld::kDefaultFrame) {
    for (int i = 0; !lanzador->bJugadaPendiente; ++i) {
      if (i > limit) return -1;
      world.Frame(frame);
    }
    int frames = 0;
    while (body->IsKinematic()) {
      if (frames > limit) return -1;
      world.Frame(frame);
      ++frames;
    }
    return frames;
  }

  static Vector3 Middle(const Vector3& s, const Vector3& e) { return s + (e - s) * 0.5f; }

  platform::testing::TestWorld world;
  NuevoLanzador* lanzador = nullptr;
  platform::Rigidbody* body = nullptr;
  const platform::Camera* camera = nullptr;
  int touches = 0;
};

TEST_F(NuevoLanzadorTest, ADrawingOnTheGrassFliesTheBallAlongItsCurveAndReleasesIt) {
  const Vector3 ball = lanzador->GetTransform().Position();
  Draw({{0, 0, -44}, {3, 0, -56}, {4, 0, -70}}, 0.4f);
  ASSERT_TRUE(lanzador->bJugadaPendiente);
  const std::vector<Vector3>& points = lanzador->TouchSwipePoints;
  ASSERT_GE(points.size(), 5u);
  // The first two points come as they are; from then on only more than 2 units apart.
  EXPECT_LT(Vector3::Distance(points[0], points[1]), 2.0f);
  for (std::size_t i = 2; i < points.size(); ++i)
    EXPECT_GT(Vector3::Distance(points[i - 1], points[i]), 2.0f) << i;
  EXPECT_LT(Vector3::Distance(lanzador->vCurveStart, ball), 0.05f);
  EXPECT_EQ(lanzador->vCurveEnd, points.back());
  EXPECT_TRUE(body->IsKinematic()) << "carried by code";
  EXPECT_EQ(lanzador->vBallPositionTarget, lanzador->vCurveEnd);

  // The debug objects: the middle, the shot line, and the curve drawn in 101 points.
  platform::GameObject* group = world.GetEngine().Find(NuevoLanzador::kGroupName);
  ASSERT_NE(group, nullptr);
  platform::GameObject* middle = group->FindChild("Medio");
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(middle->GetComponent<platform::MeshRenderer>(), nullptr);
  EXPECT_LT(Vector3::Distance(middle->GetTransform().Position(),
                              Middle(lanzador->vCurveStart, lanzador->vCurveEnd)),
            1e-3f);
  ASSERT_NE(group->FindChild("LineaTiro"), nullptr);
  const auto* curve =
      world.GetEngine().Find(NuevoLanzador::kBallCurveName)->GetComponent<platform::LineRenderer>();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->PositionCount(), 101);
  EXPECT_LT(Vector3::Distance(curve->Positions().front(), lanzador->vCurveStart), 1e-3f);
  EXPECT_LT(Vector3::Distance(curve->Positions().back(), lanzador->vCurveEnd), 1e-3f);

  // The flight stays on the curve, moving on, until it is handed back to physics.
  float along = -1.0f;
  int frames = 0;
  while (body->IsKinematic() && frames < 1000) {
    const Vector3 at = lanzador->GetTransform().Position();
    EXPECT_LT(Vector3::Distance(lanzador->BallCurve.ClosestPoint(at), at), 0.02f);
    const float now = lanzador->BallCurve.LengthToPoint(at);
    EXPECT_GE(now, along);
    along = now;
    world.Frame();
    ++frames;
  }
  ASSERT_FALSE(body->IsKinematic());
  world.Frames(3);
  EXPECT_LT(body->Velocity().z, -5.0f) << "sent on towards the end of the drawing";

  world.RunFor(5.0);
  EXPECT_EQ(group->FindChild("LineaTiro"), nullptr) << "the shot line lasts 5 seconds";
  EXPECT_NE(group->FindChild("Medio"), nullptr);

  // One launch per start; a new start readies the next.
  Draw({{0, 0, -44}, {0, 0, -70}}, 0.4f);
  EXPECT_EQ(lanzador->vCurveEnd, points.back()) << "no second drawing during a launch";
  lanzador->InitLanzamiento();
  world.Frames(2);
  EXPECT_FALSE(lanzador->bJugadaPendiente);
  EXPECT_TRUE(lanzador->TouchSwipePoints.empty());
  EXPECT_LT(lanzador->GetTransform().LocalPosition().Magnitude(), 1e-3f);
  EXPECT_EQ(world.GetEngine().Find(NuevoLanzador::kGroupName)->FindChild("Medio"), nullptr)
      << "old objects gone";
  Draw({{-1, 0, -44}, {-2, 0, -60}}, 0.4f);
  EXPECT_TRUE(lanzador->bJugadaPendiente);
  EXPECT_EQ(lanzador->vCurveEnd, lanzador->TouchSwipePoints.back());
}

TEST_F(NuevoLanzadorTest, DrawingsOfFewerThanThreeGrassPointsLaunchNothing) {
  struct Case {
    const char* name;
    std::vector<Vector3> through;
    float perFrame;
    std::size_t points;
  };
  const std::vector<Case> cases = {
      // Held in one place: the two free points, then nothing closer than 2 units.
      {"held still", {{0, 0, -50}, {0, 0, -50.1f}, {0, 0, -50}, {0, 0, -50.1f}}, 0.01f, 2},
      {"in the sky", {{0, 40, -300}, {5, 40, -300}}, 0.5f, 0},
  };
  for (const Case& c : cases) {
    lanzador->InitLanzamiento();
    world.Frames(2);
    Draw(c.through, c.perFrame);
    EXPECT_EQ(lanzador->TouchSwipePoints.size(), c.points) << c.name;
    EXPECT_FALSE(lanzador->bJugadaPendiente) << c.name;
    EXPECT_FALSE(body->IsKinematic()) << c.name;
    EXPECT_EQ(lanzador->mouseTouchPhase, BallMouseState::Idle) << c.name;
  }
}

// The drawing ends by itself at 25 points, with the finger still down; a taken-away touch ends
// as a let-go one does.
TEST_F(NuevoLanzadorTest, TwentyFivePointsOrATakenAwayTouchEndTheDrawingWithALaunch) {
  // Across the box in front of the goal, well over 25 steps of more than 2 units.
  Draw({{-14, 0, -44}, {14, 0, -50}, {-14, 0, -58}, {14, 0, -68}, {-14, 0, -78}}, 2.5f, Ending::Hold);
  EXPECT_EQ(lanzador->TouchSwipePoints.size(), NuevoLanzador::kMaxPoints);
  EXPECT_TRUE(lanzador->bJugadaPendiente);
  EXPECT_EQ(lanzador->vCurveEnd, lanzador->TouchSwipePoints.back());
  world.GetInput().QueueTouchUp(touches, {0, 0});

  lanzador->InitLanzamiento();
  world.Frames(2);
  Draw({{0, 0, -44}, {2, 0, -52}, {3, 0, -60}}, 0.5f, Ending::Cancel);
  EXPECT_TRUE(lanzador->bJugadaPendiente);
  EXPECT_GE(lanzador->TouchSwipePoints.size(), 3u);
  EXPECT_EQ(lanzador->vCurveEnd, lanzador->TouchSwipePoints.back());
}

// A straight shot has a curve of its chord's length: flat up to 50, raised by a ninth beyond.
TEST_F(NuevoLanzadorTest, ALongerCurveIsRaisedByANinthOfItsLength) {
  for (const float length : {30.0f, 49.9f, 50.2f, 90.0f}) {
    const Vector3 s(0, 5, 0);
    const Vector3 e(0, 5, -length);
    const Vector3 m = Middle(s, e);
    Build(s, e, {s, m, e});
    const float raised = length > 50.0f ? length / 9.0f : 0.0f;
    EXPECT_NEAR(lanzador->fAlturaParabola, length / 9.0f, 0.01f) << length;
    const platform::BezierNode* node = lanzador->BallCurve.Node(1);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->position.y - m.y, raised, 0.01f) << length;
    EXPECT_NEAR(node->position.z, m.z, 1e-3f) << length;
    // Mirrored handles a quarter of the length long along the shot; none at the ends.
    const Vector3 back = lanzador->BallCurve.BackControlPoint(1) - node->position;
    const Vector3 forward = lanzador->BallCurve.ForwardControlPoint(1) - node->position;
    EXPECT_NEAR(back.z, 0.25f * length, 0.01f) << length;
    EXPECT_NEAR(forward.z, -0.25f * length, 0.01f) << length;
    EXPECT_LT(Vector3::Distance(lanzador->BallCurve.ForwardControlPoint(0), s), 0.01f);
    EXPECT_LT(Vector3::Distance(lanzador->BallCurve.BackControlPoint(2), e), 0.01f);
    EXPECT_EQ(lanzador->BallCurve.NodeCount(), 3);
    EXPECT_FALSE(lanzador->BallCurve.Loop());
  }
}

// Shots from the origin along -z (60 long, so the bend is at most 2) with one drawn point off the
// line; the curve bends to the drawing's side.
TEST_F(NuevoLanzadorTest, TheCurveBendsToTheSideTheDrawingBowed) {
  struct Case {
    const char* name;
    Vector3 end;
    std::vector<Vector3> bow;
    float nodeX;
    float effect;
  };
  const std::vector<Case> cases = {
      {"right, far: held to a thirtieth", {0, 0, -60}, {{5, 0, -30}}, 2.0f, -9.46f},
      {"left, far", {0, 0, -60}, {{-5, 0, -30}}, -2.0f, 9.46f},
      {"right, within the limit", {0, 0, -60}, {{1, 0, -30}}, 1.0f, -1.91f},
      {"wide: the angle is not held to 30", {0, 0, -60}, {{20, 0, -10}}, 2.0f, -63.43f},
      // Two points equally far from the line: the first one gives the angle.
      {"a tie keeps the first", {0, 0, -64}, {{1, 0, -16}, {1, 0, -32}}, 1.0f, -3.58f},
  };
  for (const Case& c : cases) {
    std::vector<Vector3> points = {Vector3::Zero()};
    points.insert(points.end(), c.bow.begin(), c.bow.end());
    points.push_back(c.end);
    Build(Vector3::Zero(), c.end, points);
    EXPECT_NEAR(lanzador->fMaxEffectClamp, -c.end.z / 30.0f, 1e-4f) << c.name;
    EXPECT_NEAR(lanzador->fSwipeDistance, -c.end.z, 1e-4f) << c.name;
    EXPECT_NEAR(lanzador->EffectDirection, c.effect, 0.01f) << c.name;
    EXPECT_NEAR(lanzador->BallCurve.Node(1)->position.x, c.nodeX, 1e-3f) << c.name;
  }
}

// The flight slows down but never stalls: it takes at least as many frames as its fastest step
// allows and at most as many as its slowest, at any frame rate.
TEST_F(NuevoLanzadorTest, TheFlightEndsAndReleasesAtAnyFrameRate) {
  const int fewest = static_cast<int>(NuevoLanzador::kReleaseAt / NuevoLanzador::kStartStep);
  const int most = static_cast<int>(std::ceil(NuevoLanzador::kReleaseAt / NuevoLanzador::kMinStep)) + 2;
  for (const double frame : {1.0 / 240.0, 1.0 / 60.0, 1.0 / 30.0, 1.0 / 10.0}) {
    lanzador->InitLanzamiento();
    world.Frames(3, frame);
    const Vector3 s = lanzador->GetTransform().Position();
    const Vector3 e = s + Vector3(0, 0, -40);
    Launch(s, e, {s, Middle(s, e), e});
    const int frames = FramesToRelease(most, frame);
    EXPECT_NE(frames, -1) << "never released at " << 1.0 / frame << " fps";
    EXPECT_FALSE(lanzador->Flying()) << "at " << 1.0 / frame << " fps";
    EXPECT_GE(frames, fewest) << "at " << 1.0 / frame << " fps";
  }
}

// In the air, with nothing in the way and no gravity or drag, the release is the impulse alone:
// |S - E| x (d.x, v, d.z), d towards the end from the curve at 0.99, v the downward part.
TEST_F(NuevoLanzadorTest, TheReleaseImpulseFollowsTheCurveEndPressedDown) {
  struct Case {
    Vector3 reach;
    bool capped;
  };
  // About 40 long, v is a fifteenth of the height; 120 long, it is held to -0.8.
  const std::vector<Case> cases = {{{10, 0, -38.73f}, false}, {{0, 0, -120}, true}};
  for (const Case& c : cases) {
    lanzador->GetGameObject().Parent()->GetTransform().Position({0, 30, -40});
    lanzador->InitLanzamiento();
    body->UseGravity(false);
    ASSERT_TRUE(body->Drag(0.0f));
    world.Frames(2);
    const Vector3 s = lanzador->GetTransform().Position();
    const Vector3 e = s + c.reach;
    Launch(s, e, {s, Middle(s, e) + Vector3(1, 0, 0), e});
    ASSERT_NE(FramesToRelease(1000), -1);
    world.Frames(3);
    const float distance = c.reach.Magnitude();
    const float height = lanzador->fAlturaParabola / 15.0f;
    EXPECT_EQ(height > 0.8f, c.capped) << distance;
    const float down = c.capped ? -0.8f : -height;
    const Vector3 d = (e - lanzador->BallCurve.SegmentPoint(1, 0.98f)).Normalized();
    const Vector3 expected = Vector3(d.x, down, d.z) * (distance / body->Mass());
    EXPECT_NEAR(body->Velocity().x, expected.x, 0.01f) << distance;
    EXPECT_NEAR(body->Velocity().y, expected.y, 0.01f) << distance;
    EXPECT_NEAR(body->Velocity().z, expected.z, 0.01f) << distance;
    EXPECT_LT(Vector3::Distance(lanzador->vShootDirection, d), 1e-4f);
  }
}

}  // namespace
