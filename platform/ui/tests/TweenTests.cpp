/*
 * Drives tweens through simulated frames and checks the value, the enabled state and the finish
 * events after each stretch of time. Most tests share one setup: a position tween from 0 to 60 in
 * a second, so at 60 frames a second x equals the frames played. Tweens advance only when the
 * world or engine ticks, and an enabled tween on an active object is counted by the TweenSystem.
 * Values in the middle are compared with a tolerance, while the ends are compared exactly because
 * a tween lands on its end value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/VolumeControl.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/TweenSystem.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace platform::testing {
namespace {

// Stands in for an audio source: TweenVolume finds it on its own object as a VolumeControl, and
// the test reads the plain field.
class FakeSource : public Component, public VolumeControl {
 public:
  float Volume() const override { return volume; }
  void Volume(float value) override { volume = value; }
  float volume = 1.0f;
};

// The system reference is taken from TweenSystem::Current(), so world has to be built before it.
// Finishes from all tweens made by MoveX go into one list, which shows their order across objects.
class TweenTest : public ::testing::Test {
 protected:
  // A position tween along x from 0 to 60 over `duration` seconds: x reads as frames at 60 a second.
  TweenPosition& MoveX(GameObject& on, float duration = 1.0f) {
    auto& tween = on.AddComponent<TweenPosition>();
    tween.From({0, 0, 0});
    tween.To({60, 0, 0});
    tween.Duration(duration);
    // Holds on by reference, so the object must still exist when its tween finishes.
    tween.Finished.Subscribe([this, &on] { finished.push_back(on.Name()); });
    return tween;
  }
  float X(const GameObject& on) const { return on.GetTransform().LocalPosition().x; }

  TestWorld world;
  TweenSystem& tweens = TweenSystem::Current();
  GameObject& object = world.GetEngine().CreateObject("thing");
  std::vector<std::string> finished;
};

TEST_F(TweenTest, AOnceTweenEndsOnTheFrameItsDurationIsUpThenStops) {
  auto& tween = MoveX(object);
  // One frame short of the full second: x is 59 and the tween is still running.
  world.Frames(59);
  EXPECT_NEAR(X(object), 59.0f, 1e-3f);
  EXPECT_TRUE(tween.Enabled());
  EXPECT_TRUE(finished.empty());

  world.Frame();
  EXPECT_EQ(X(object), 60.0f);
  EXPECT_FALSE(tween.Enabled()) << "a Once tween disables itself at the end";
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_EQ(tweens.ComponentTweenCount(), 0u);

  // Moves the object by hand after the finish; a tween that kept writing its end value would pull
  // it back to 60.
  object.GetTransform().LocalPosition({5, 0, 0});
  world.RunFor(1.0);
  EXPECT_EQ(X(object), 5.0f) << "a finished tween leaves the value alone";
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(TweenTest, AtAnyFrameRateTheLastFrameIsTheOneThatReachesTheDuration) {
  // Frame lengths whose float sums land just short of, or just past, the whole second.
  for (const int fps : {50, 60, 30, 25}) {
    const double frame = 1.0 / fps;
    auto& tween = MoveX(world.GetEngine().CreateObject(std::to_string(fps)));
    // Passes the frame length explicitly, so a play of one second takes exactly fps frames. One
    // frame early the tween must still run, and the next must end it, whichever way the rounding
    // falls.
    world.Frames(fps - 1, frame);
    EXPECT_TRUE(tween.Enabled()) << fps << " fps";
    world.Frame(frame);
    EXPECT_FALSE(tween.Enabled()) << fps << " fps";
  }
}

TEST_F(TweenTest, TheDelayIsWaitedAtTheStartOfEveryPlayShowingWhereThePlayStarts) {
  auto& tween = MoveX(object);
  tween.Delay(0.5f);
  // A position the tween has to overwrite while it waits; otherwise a tween that did nothing
  // during the delay would pass too.
  object.GetTransform().LocalPosition({99, 0, 0});
  world.RunFor(0.5);
  EXPECT_NEAR(X(object), 0.0f, 1e-3f) << "held at the start while waiting";
  world.RunFor(0.5);
  EXPECT_NEAR(X(object), 30.0f, 1e-3f);
  world.RunFor(0.5);
  EXPECT_EQ(X(object), 60.0f);
  EXPECT_EQ(finished.size(), 1u);

  // The delay holds the far end this time: half a second at 60, then the full second back to 0.
  tween.PlayReverse();
  world.RunFor(0.5);
  EXPECT_EQ(X(object), 60.0f) << "played back, it waits again";
  world.RunFor(1.0);
  EXPECT_EQ(X(object), 0.0f);
  EXPECT_EQ(finished.size(), 2u);
}

// Follows x through the turns: 30 after half a second, back to 15, forward to 45, then back for
// 0.75 seconds to 0. Each turn keeps the progress made so far.
TEST_F(TweenTest, ReversingOrTogglingInTheMiddleGoesBackFromWhereItIs) {
  auto& tween = MoveX(object);
  world.RunFor(0.5);
  tween.PlayReverse();
  EXPECT_FALSE(tween.IsForward());
  world.RunFor(0.25);
  EXPECT_NEAR(X(object), 15.0f, 1e-3f);
  tween.Toggle();
  world.RunFor(0.5);
  EXPECT_NEAR(X(object), 45.0f, 1e-3f);
  EXPECT_TRUE(tween.IsForward());
  tween.Toggle();
  world.RunFor(0.75);
  EXPECT_EQ(X(object), 0.0f);
  EXPECT_EQ(tween.Factor(), 0.0f);
  EXPECT_EQ(finished.size(), 1u) << "only reaching an end finishes";

  // Reset goes to the start of the current direction (the far end, playing back) and shows it,
  // without starting anything.
  tween.ResetToBeginning();
  EXPECT_EQ(X(object), 60.0f);
  EXPECT_FALSE(tween.Enabled());
}

TEST_F(TweenTest, LoopStartsOverAndPingPongTurnsRoundWithoutEverFinishing) {
  auto& loop = MoveX(object);
  loop.PlayStyle(Tween::Style::Loop);
  GameObject& other = world.GetEngine().CreateObject("other");
  auto& pingPong = MoveX(other);
  pingPong.PlayStyle(Tween::Style::PingPong);

  // After 1.25 seconds the loop is a quarter into its second pass, at 15, while the ping-pong is a
  // quarter of the way back, at 60 - 15 = 45. One second later it is a quarter into its third leg,
  // moving forward at 15.
  world.RunFor(1.25);
  EXPECT_NEAR(X(object), 15.0f, 1e-3f);
  EXPECT_NEAR(X(other), 45.0f, 1e-3f);
  EXPECT_FALSE(pingPong.IsForward());
  world.RunFor(1.0);
  EXPECT_NEAR(X(object), 15.0f, 1e-3f);
  EXPECT_NEAR(X(other), 15.0f, 1e-3f);
  EXPECT_TRUE(pingPong.IsForward());

  world.RunFor(5.0);
  EXPECT_TRUE(loop.Enabled());
  EXPECT_TRUE(pingPong.Enabled());
  EXPECT_TRUE(finished.empty());
}

TEST_F(TweenTest, ATimeScaleOfZeroFreezesTweensUnlessTheyIgnoreIt) {
  MoveX(object);
  GameObject& menu = world.GetEngine().CreateObject("menu");
  MoveX(menu).IgnoreTimeScale(true);
  Time::Scale(0.0f);
  world.RunFor(0.5);
  EXPECT_EQ(X(object), 0.0f);
  EXPECT_NEAR(X(menu), 30.0f, 1e-3f);
  // At double speed a quarter of a second counts as half: x goes from 0 to 30. The menu tween
  // ignores the scale and adds only 15 to its 30.
  Time::Scale(2.0f);
  world.RunFor(0.25);
  EXPECT_NEAR(X(object), 30.0f, 1e-3f);
  EXPECT_NEAR(X(menu), 45.0f, 1e-3f);
}

TEST_F(TweenTest, AZeroDurationJumpsToTheEnd) {
  auto& tween = MoveX(object, 0.0f);
  // The jump happens on the next frame rather than when the tween is set up, and it still reports
  // a finish.
  world.Frame();
  EXPECT_EQ(X(object), 60.0f);
  EXPECT_FALSE(tween.Enabled());
  EXPECT_EQ(finished.size(), 1u);
}

// Changing the ease or curve while playing keeps the progress, so the three checks are at 0.5,
// 0.625 and 0.75 of one play. InQuad squares the first: 0.5 * 0.5 * 60 = 15.
TEST_F(TweenTest, TheValueFollowsTheEaseOrTheCurve) {
  auto& tween = MoveX(object);
  tween.Easing(Ease::InQuad);
  world.RunFor(0.5);
  EXPECT_NEAR(X(object), 15.0f, 1e-3f);
  tween.Curve(AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
  world.RunFor(0.125);
  EXPECT_NEAR(X(object), 60.0f, 1e-3f) << "the curve replaces the ease: past 0.5 it holds at 1";
  tween.ClearCurve();
  tween.Easing(Ease::OutBack);
  world.RunFor(0.125);
  EXPECT_GT(X(object), 60.0f) << "an overshooting ease goes past To";
}

// Several tweens set only one end and leave the other at its default. The results show that
// default to be 1 for scale, alpha, fill and volume, hence a scale of 2 halfway to 3.
TEST_F(TweenTest, EveryKindMovesItsTargetOnItsOwnObject) {
  GameObject& mover = world.GetEngine().CreateObject("mover");
  auto& scale = mover.AddComponent<TweenScale>();
  scale.To({3, 3, 3});
  auto& spin = mover.AddComponent<TweenRotation>();
  spin.To({0, 0, 360});

  // Separate objects for alpha and colour keep the fade of one widget out of the tint read from
  // the other.
  GameObject& label = world.GetEngine().CreateObject("label");
  auto& widget = label.AddComponent<UIWidget>();
  auto& alpha = label.AddComponent<TweenAlpha>();
  alpha.From(0.0f);
  GameObject& badge = world.GetEngine().CreateObject("badge");
  auto& badgeWidget = badge.AddComponent<UIWidget>();
  auto& tint = badge.AddComponent<TweenColor>();
  tint.From(Color::Black());
  tint.To(Color::Red());

  GameObject& group = world.GetEngine().CreateObject("panel");
  auto& panel = group.AddComponent<UIPanel>();
  auto& fade = group.AddComponent<TweenAlpha>();
  fade.To(0.0f);

  GameObject& bar = world.GetEngine().CreateObject("bar");
  auto& sprite = bar.AddComponent<UISprite>();
  bar.AddComponent<TweenFill>().From(0.0f);

  GameObject& music = world.GetEngine().CreateObject("music");
  auto& source = music.AddComponent<FakeSource>();
  music.AddComponent<TweenVolume>().To(0.0f);

  world.RunFor(0.5);
  EXPECT_TRUE(math::Approximately(mover.GetTransform().LocalScale(), {2, 2, 2}, 1e-3f));
  EXPECT_TRUE(math::Approximately(mover.GetTransform().LocalRotation(), Quaternion::Euler(0, 0, 180), 1e-3f))
      << "0 to 360 turns through the angles, not the short way (which would not move)";
  EXPECT_NEAR(widget.Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(badgeWidget.Tint().r, 0.5f, 1e-3f);
  EXPECT_NEAR(badgeWidget.Tint().g, 0.0f, 1e-3f);
  EXPECT_NEAR(panel.Alpha(), 0.5f, 1e-3f) << "with no widget, the panel's alpha";
  EXPECT_NEAR(sprite.FillAmount(), 0.5f, 1e-3f);
  EXPECT_NEAR(source.volume, 0.5f, 1e-3f);

  // Completes the second, after which the targets are compared exactly with their end values.
  world.RunFor(0.5);
  EXPECT_TRUE(math::Approximately(mover.GetTransform().LocalScale(), {3, 3, 3}));
  EXPECT_EQ(widget.Alpha(), 1.0f);
  EXPECT_EQ(badgeWidget.Tint(), Color::Red());
  EXPECT_EQ(panel.Alpha(), 0.0f);
  EXPECT_EQ(sprite.FillAmount(), 1.0f);
  EXPECT_EQ(source.volume, 0.0f);
}

TEST_F(TweenTest, BeginTweensFromTheCurrentValueReusingTheTweenOfThatKind) {
  object.GetTransform().LocalPosition({10, 0, 0});
  auto& first = Tween::Begin<TweenPosition>(object, 1.0f, {20, 0, 0});
  world.RunFor(0.5);
  EXPECT_NEAR(X(object), 15.0f, 1e-3f);

  // The second Begin returns the same component with new ends: from the current 15 to 0 in half a
  // second, so 7.5 after a quarter.
  auto& again = Tween::Begin<TweenPosition>(object, 0.5f, {0, 0, 0});
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(object.GetComponents<TweenPosition>().size(), 1u);
  world.RunFor(0.25);
  EXPECT_NEAR(X(object), 7.5f, 1e-3f) << "from where it was (15), not from the old From";

  GameObject& label = world.GetEngine().CreateObject("label");
  auto& widget = label.AddComponent<UIWidget>();
  // No frame is run before the checks: Begin itself applies a zero duration, unlike a tween set up
  // by hand, which waits for the next frame.
  auto& fade = Tween::Begin<TweenAlpha>(label, 0.0f, 0.25f);
  EXPECT_EQ(widget.Alpha(), 0.25f) << "a zero duration lands at once";
  EXPECT_FALSE(fade.Enabled());
}

// The handler turns the tween round at 60 and again at 0, and lets it stop at 60 on the third
// finish. Those three finishes are already in the shared list when the second half starts.
TEST_F(TweenTest, FinishedHandlersMayPlayTheTweenBackOrRestartIt) {
  auto& bounce = MoveX(object);
  int bounces = 0;
  bounce.Finished.Subscribe([&] {
    if (++bounces < 3) bounce.Toggle();
  });
  world.RunFor(1.0);
  EXPECT_EQ(X(object), 60.0f);
  world.RunFor(0.5);
  EXPECT_NEAR(X(object), 30.0f, 1e-3f) << "played back from the handler, no frame lost";
  world.RunFor(0.5);
  world.RunFor(1.0);
  EXPECT_EQ(bounces, 3);
  EXPECT_EQ(X(object), 60.0f);
  EXPECT_FALSE(bounce.Enabled());

  GameObject& other = world.GetEngine().CreateObject("other");
  auto& again = MoveX(other);
  again.Finished.Subscribe([&] {
    // MoveX subscribed first, so this finish is already in the list: the size is 4 after the first
    // play, which restarts it, and 5 after the second, which does not.
    if (finished.size() < 5) {
      again.ResetToBeginning();
      again.PlayForward();
    }
  });
  world.RunFor(1.5);
  EXPECT_NEAR(X(other), 30.0f, 1e-3f) << "restarted from the start";
  world.RunFor(1.5);
  EXPECT_EQ(finished.size(), 5u);  // the first tween's 3 and this one's 2
  EXPECT_EQ(X(other), 60.0f);
  EXPECT_FALSE(again.Enabled());
}

TEST_F(TweenTest, PlayTweensPlaysOneGroupOnTheObjectAndItsChildrenInactiveOnesToo) {
  GameObject& screen = world.GetEngine().CreateObject("screen");
  GameObject& child = screen.CreateChild("child");
  GameObject& hidden = screen.CreateChild("hidden");
  GameObject& other = child.CreateChild("other group");
  // Switches all of them off first, since a new tween starts enabled and would run without
  // PlayTweens.
  for (GameObject* on : {&screen, &child, &hidden, &other}) MoveX(*on).Enabled(false);
  other.GetComponent<TweenPosition>()->Group(1);
  hidden.SetActive(false);

  // Asks for group 0 without the children; the later calls leave both arguments at their defaults
  // and reach the children too.
  PlayTweens(screen, true, 0, false);
  EXPECT_TRUE(screen.GetComponent<Tween>()->Enabled());
  EXPECT_FALSE(child.GetComponent<Tween>()->Enabled()) << "not without the children";

  PlayTweens(screen, true);
  world.RunFor(0.5);
  EXPECT_NEAR(X(child), 30.0f, 1e-3f);
  EXPECT_EQ(X(other), 0.0f) << "another group";
  EXPECT_TRUE(hidden.GetComponent<Tween>()->Enabled());
  EXPECT_EQ(tweens.ComponentTweenCount(), 2u) << "the inactive one runs once shown";
  // The hidden tween was enabled but has not moved, so it plays from 0 now and is half a second
  // behind the others.
  hidden.SetActive(true);
  world.RunFor(0.5);
  EXPECT_NEAR(X(hidden), 30.0f, 1e-3f);

  // Screen and child have finished at 60 by now and go back to 30. Hidden turns round at 30 and
  // reaches 0 in the same half second, so it is the third finish.
  PlayTweens(screen, false);
  world.RunFor(0.5);
  EXPECT_NEAR(X(screen), 30.0f, 1e-3f) << "back from where it was";
  EXPECT_EQ(X(hidden), 0.0f);
  EXPECT_EQ(finished, (std::vector<std::string>{"screen", "child", "hidden"}));
}

TEST_F(TweenTest, OnlyEnabledTweensAreSignedInAndDestroyingOneMidPlayIsSafe) {
  auto& tween = MoveX(object);
  EXPECT_EQ(tweens.ComponentTweenCount(), 1u);
  tween.Enabled(false);
  EXPECT_EQ(tweens.ComponentTweenCount(), 0u);
  // PlayForward enables the tween again, and deactivating the object then takes it out of the
  // count without disabling it, which is why it resumes at once when the object is shown.
  tween.PlayForward();
  object.SetActive(false);
  EXPECT_EQ(tweens.ComponentTweenCount(), 0u);
  world.RunFor(0.5);
  EXPECT_EQ(X(object), 0.0f) << "an inactive object's tween waits";
  object.SetActive(true);
  world.RunFor(0.5);
  EXPECT_NEAR(X(object), 30.0f, 1e-3f);

  Destroy(object);
  world.Frame();
  EXPECT_EQ(tweens.ComponentTweenCount(), 0u);
  // Has no check after it: the point is that a second of frames runs without the system touching
  // the destroyed tween.
  world.RunFor(1.0);
}

TEST_F(TweenTest, HandlersMayDestroyObjectsAndStartTweensWhileTweensRun) {
  GameObject& a = world.GetEngine().CreateObject("a");
  GameObject& b = world.GetEngine().CreateObject("b");
  GameObject& c = world.GetEngine().CreateObject("c");
  // Both tweens end on the same frame, and a, added first, takes its turn first. Its handler can
  // therefore act on b while b is still due.
  MoveX(a, 0.5f);
  MoveX(b, 0.5f);
  a.GetComponent<Tween>()->Finished.Subscribe([&] {
    Destroy(b);
    b.GetComponent<Tween>()->Enabled(false);
    MoveX(c, 0.5f);
    // Destroys the very tween whose handler is running. Only the component goes, so a itself can
    // still be asked for it at the end.
    Destroy(*a.GetComponent<Tween>());
  });
  world.RunFor(0.5);
  EXPECT_EQ(finished, std::vector<std::string>{"a"}) << "b was stopped before its turn in the same frame";
  EXPECT_EQ(X(c), 0.0f) << "a tween started in the phase moves from the next frame";
  // The tween on c gets its full half second from here, which brings it exactly to 60.
  world.RunFor(0.5);
  EXPECT_EQ(X(c), 60.0f);
  EXPECT_EQ(a.GetComponent<Tween>(), nullptr);
}

// Uses a bare Engine, because the test world already has a tween system. The tick before AddSystem
// adds no progress: the 30 ticks after it are half of the default one-second duration and give
// exactly half the way, 30.
TEST(TweenSystemTest, TweensEnabledBeforeTheSystemExistsRunOnceItIs) {
  Engine engine;
  GameObject& object = engine.CreateObject("early");
  auto& tween = object.AddComponent<TweenPosition>();
  tween.To({60, 0, 0});
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(object.GetTransform().LocalPosition().x, 0.0f) << "nothing runs without a system, nothing breaks";
  engine.AddSystem(std::make_unique<TweenSystem>());
  for (int frame = 0; frame < 30; ++frame) engine.Tick(1.0 / 60.0);
  EXPECT_NEAR(object.GetTransform().LocalPosition().x, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
