/*
 * Simulates a burst of sprites kept in a pool of child objects. Play() hides the old burst, then
 * Slot() supplies a child for each particle and Launch() draws its random start values. From then
 * on OnUpdate() passes the frame time to Advance(), which moves, scales and fades each active
 * particle and hides it when its life ends. The alive count, recounted each frame, lets an idle
 * component return at once.
 */
#include "platform/ui/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Color Mix(const Color& a, const Color& b, float t) {
  return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}

}  // namespace

// Advances state_ by one step per call, so the order of the calls decides which number each
// particle property gets. Adding or reordering draws in Launch() changes the look of every seeded
// burst.
float UIParticles::Draw(float lo, float hi) {
  // splitmix64: tiny, and the same numbers everywhere.
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float's precision exactly, so unit is at least 0 and stays below 1.
  const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
  return lo + (hi - lo) * unit;
}

void UIParticles::Play() {
  if (!seeded_) {
    // Seeds only on the first Play(), so later bursts continue the sequence and differ from one
    // another. Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295.
    state_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    seeded_ = true;
  }
  // Hides the whole pool first, since a smaller count would otherwise leave old particles flying
  // in the slots beyond it.
  Stop();
  const std::size_t wanted = static_cast<std::size_t>(std::max(0, count));
  for (std::size_t i = 0; i < wanted; ++i) Launch(Slot(i));
  alive_ = static_cast<int>(wanted);
}

void UIParticles::Stop() {
  for (Particle& particle : particles_) {
    if (particle.object) particle.object->SetActive(false);
  }
  alive_ = 0;
}

// Reuses the child of an earlier burst and creates one only where the handle is empty. The
// returned reference lasts until the pool next grows, because resize() may move the particles.
UIParticles::Particle& UIParticles::Slot(std::size_t index) {
  if (index >= particles_.size()) particles_.resize(index + 1);
  Particle& particle = particles_[index];
  if (!particle.object) {
    GameObject& object = GetGameObject().CreateChild("Particle");
    particle.object = &object;
    particle.widget = &object.AddComponent<UISprite>();
  }
  particle.widget->AtlasName(atlas);
  particle.widget->SpriteName(sprite);
  particle.widget->Depth(depth);
  return particle;
}

void UIParticles::Launch(Particle& particle) {
  const float heading = (direction + Draw(-0.5f, 0.5f) * spread) * kDegreesToRadians;
  const float speed = Draw(speedMin, speedMax);
  particle.position = {0.0f, 0.0f};
  particle.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
  particle.age = 0.0f;
  // The floor keeps a large spread from giving a zero or negative life, which Advance() divides
  // by.
  particle.life = std::max(0.05f, lifetime + Draw(-lifetimeSpread, lifetimeSpread));
  particle.size = Draw(sizeMin, sizeMax);
  particle.spin = Draw(-spinMax, spinMax);
  particle.angle = Draw(0.0f, 360.0f);
  particle.tint = Mix(colorA, colorB, Draw(0.0f, 1.0f));
  particle.object->SetActive(true);
  // A step of zero time places, sizes and tints the sprite at once, so a reused child does not
  // show its last pose.
  Advance(particle, 0.0f);
}

bool UIParticles::Advance(Particle& particle, float delta) {
  particle.age += delta;
  if (particle.age >= particle.life) {
    particle.object->SetActive(false);
    return false;
  }
  particle.velocity.y += gravity * delta;
  particle.position = particle.position + particle.velocity * delta;
  particle.angle += particle.spin * delta;

  const float t = particle.age / particle.life;
  // With fadeFrom 0.5, a particle at 0.75 of its life has fade 0.25 / 0.5 = 0.5. From 1 upwards
  // there is no fade, which also avoids dividing by zero.
  const float fade = fadeFrom < 1.0f ? math::Clamp01((1.0f - t) / (1.0f - std::max(0.0f, fadeFrom))) : 1.0f;
  const float side = particle.size * math::Lerp(1.0f, endScale, t);
  Transform& transform = particle.object->GetTransform();
  transform.LocalPosition({particle.position.x, particle.position.y, 0.0f});
  transform.LocalEulerAngles({0.0f, 0.0f, particle.angle});
  particle.widget->Size(side, side * aspect);
  Color tint = particle.tint;
  tint.a *= fade;
  particle.widget->Tint(tint);
  return true;
}

void UIParticles::OnUpdate() {
  if (alive_ == 0) return;
  const float delta = Time::Delta();
  int alive = 0;
  for (Particle& particle : particles_) {
    if (particle.object && particle.object->ActiveSelf() && Advance(particle, delta)) ++alive;
  }
  alive_ = alive;
}

// Gravity, aspect, endScale and fadeFrom are read on each step, so changing them affects particles
// in flight; the other values wait for the next Play().
void UIParticles::Describe(ComponentType<UIParticles>& type) {
  type.Field("atlas", &UIParticles::atlas)
      .Asset(AssetKind::Atlas)
      .Field("sprite", &UIParticles::sprite)
      .Asset(AssetKind::Sprite, "atlas")
      .Field("count", &UIParticles::count)
      .Field("lifetime", &UIParticles::lifetime)
      .Field("lifetimeSpread", &UIParticles::lifetimeSpread)
      .Field("speedMin", &UIParticles::speedMin)
      .Field("speedMax", &UIParticles::speedMax)
      .Field("direction", &UIParticles::direction)
      .Field("spread", &UIParticles::spread)
      .Field("gravity", &UIParticles::gravity)
      .Field("sizeMin", &UIParticles::sizeMin)
      .Field("sizeMax", &UIParticles::sizeMax)
      .Field("aspect", &UIParticles::aspect)
      .Field("endScale", &UIParticles::endScale)
      .Field("spinMax", &UIParticles::spinMax)
      .Field("fadeFrom", &UIParticles::fadeFrom)
      .Field("depth", &UIParticles::depth)
      .Field("colorA", &UIParticles::colorA)
      .Field("colorB", &UIParticles::colorB)
      .Field("seed", &UIParticles::seed);
}

}  // namespace platform
