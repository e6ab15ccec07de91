/*
 * Plays short bursts of sprites and checks their motion, fading, end and reuse. Play creates the
 * particles at once, and after that they move only as frames advance the time. The tests read
 * results from the sprites below the burst object, which are kept when the burst ends and used
 * again by the next Play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/TestWorld.h"
#include "platform/ui/UIParticles.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace platform::testing {
namespace {

class ParticlesTest : public ::testing::Test {
 protected:
  UIParticles& Burst(int count) {
    auto& particles = UIRoot::Create("UI Root").CreateChild("Burst").AddComponent<UIParticles>();
    particles.atlas = "Common";
    particles.sprite = "Blanco";
    particles.count = count;
    return particles;
  }
  static std::vector<UISprite*> Sprites(const UIParticles& particles) {
    return particles.GetGameObject().GetComponentsInChildren<UISprite>(true);
  }

  TestWorld world;
};

TEST_F(ParticlesTest, ThrowsSpritesThatRiseFallFadeAndEndWithTheirLife) {
  UIParticles& burst = Burst(6);
  burst.direction = 90.0f;
  burst.spread = 0.0f;
  // With equal speeds and no spread in angle or lifetime, chance has no influence and the flight
  // can be calculated.
  burst.speedMin = burst.speedMax = 400.0f;
  burst.gravity = -800.0f;
  burst.lifetime = 1.0f;
  burst.lifetimeSpread = 0.0f;
  burst.fadeFrom = 0.5f;
  burst.colorA = burst.colorB = Color(1.0f, 0.8f, 0.2f, 1.0f);
  burst.Play();
  ASSERT_EQ(burst.AliveCount(), 6);
  world.Frame(0.05);
  const std::vector<UISprite*> sprites = Sprites(burst);
  ASSERT_EQ(sprites.size(), 6u);
  for (const UISprite* sprite : sprites)
    EXPECT_TRUE(sprite->IsShown()) << "laid out and drawn like any sprite";

  const UISprite& first = *sprites.front();
  auto height = [&] { return first.GetGameObject().GetTransform().LocalPosition().y; };
  float top = height();
  double peakAt = 0.0;
  // Runs up to about 0.9 seconds of a one-second life, including the frame before the loop, and
  // remembers when the sprite was highest.
  for (double t = 0.05; t < 0.9; t += 0.05) {
    world.Frame(0.05);
    if (height() > top) {
      top = height();
      peakAt = t + 0.05;
    }
    if (t + 0.05 < 0.5) {
      EXPECT_FLOAT_EQ(first.Alpha(), 1.0f) << "full until the fade begins, at " << t;
    }
  }
  // Thrown up at 400 against 800 of gravity: the top (about 100) comes at half a second.
  EXPECT_NEAR(peakAt, 0.5, 0.06);
  // 400 squared over twice 800 gives 100. Moving in steps of 0.05 can miss that by about 800 x 0.5
  // x 0.05 / 2 = 10, hence the tolerance of 12.
  EXPECT_NEAR(top, 100.0f, 12.0f);
  EXPECT_LT(height(), top);
  EXPECT_GT(first.Alpha(), 0.0f);
  // The fade covers the second half of the life, so about a fifth of the alpha is left here.
  EXPECT_LT(first.Alpha(), 0.3f) << "fading out at 0.9 of its life";
  EXPECT_FLOAT_EQ(first.Tint().g, 0.8f) << "keeps its tint";

  // Takes the age to about 1.05, past the lifetime of 1. The sprites are switched off, not
  // destroyed, so the pointers stay usable.
  world.Frame(0.15);
  EXPECT_FALSE(burst.IsPlaying());
  for (const UISprite* sprite : sprites) EXPECT_FALSE(sprite->GetGameObject().ActiveSelf());
}

TEST_F(ParticlesTest, ASeedGivesTheSameBurstAndPlayingAgainReusesTheSprites) {
  auto positions = [&](UIParticles& burst) {
    std::vector<Vector3> out;
    for (const UISprite* sprite : Sprites(burst))
      out.push_back(sprite->GetGameObject().GetTransform().LocalPosition());
    return out;
  };
  UIParticles& a = Burst(10);
  UIParticles& b = Burst(10);
  // Two separate bursts share the seed, so equal positions must come from it and not from the
  // object.
  a.seed = b.seed = 42;
  a.Play();
  b.Play();
  world.Frames(5);
  const std::vector<Vector3> first = positions(a);
  EXPECT_EQ(first, positions(b));
  EXPECT_NE(first[0], first[1]) << "each particle goes its own way";

  world.Frames(200);
  ASSERT_FALSE(a.IsPlaying());
  a.Play();
  EXPECT_EQ(a.AliveCount(), 10);
  // Still ten and not twenty, so the second burst took over the sprites of the first.
  EXPECT_EQ(Sprites(a).size(), 10u);
  a.count = 0;
  // Playing with a count of 0 also ends the burst that was still in the air.
  a.Play();
  EXPECT_FALSE(a.IsPlaying());
}

}  // namespace
}  // namespace platform::testing
