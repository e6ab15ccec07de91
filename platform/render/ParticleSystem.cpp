/*
 * Simulates a pool of particles on the CPU and rebuilds their quads whenever a camera draws them.
 * A step first ages, removes and moves the existing particles, then walks the emission cycle and
 * adds new ones, which therefore start unmoved. Emission by rate, burst or direct request meets in
 * one place that enforces the particle limit and copies the start settings. Colour and size over
 * life are worked out only on demand, from age and lifetime. The property table at the end maps
 * single prefab values onto the burst list, the gradient and the size curve.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// A cycle shorter than this would spin the emission loop for nothing.
constexpr float kShortestCycle = 0.01f;
// With the shortest cycle this covers 1000 x 0.01 = 10 seconds of a step; time beyond that emits
// nothing.
constexpr int kMostCyclesAStep = 1000;

// A start in the object's own frame; the direction has unit length, so multiplying it by the start
// speed gives the velocity.
struct Spawn {
  Vector3 position;
  Vector3 direction;
};

Spawn FromShape(ParticleShape shape, float radius, float angle, const Vector3& box) {
  switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      Vector3 direction = Random::OnUnitSphere();
      if (shape == ParticleShape::Hemisphere) direction.z = std::fabs(direction.z);
      return {direction * (radius * Random::Value()), direction};
    }
    case ParticleShape::Cone: {
      // Out from a disc across the axis, leaning outwards the further from the middle it starts.
      const Vector2 disc = Random::InsideUnitCircle();
      const float reach = disc.Magnitude();
      const Vector2 outwards = reach > 0.0f ? disc * (1.0f / reach) : Vector2(1.0f, 0.0f);
      // The lean grows with the distance from the middle: at an angle of 25, a start halfway out
      // leans 12.5 degrees and one on the rim the full 25. In the very middle it is 0, so the
      // arbitrary outward direction chosen above has no effect.
      const float lean = math::Clamp(angle, 0.0f, 90.0f) * kDegrees * reach;
      const float sine = std::sin(lean);
      return {Vector3(disc.x * radius, disc.y * radius, 0.0f),
              Vector3(outwards.x * sine, outwards.y * sine, std::cos(lean))};
    }
    case ParticleShape::Box:
      return {Vector3(box.x * Random::Float(-0.5f, 0.5f), box.y * Random::Float(-0.5f, 0.5f),
                      box.z * Random::Float(-0.5f, 0.5f)),
              Vector3::Forward()};
  }
  return {Vector3::Zero(), Vector3::Forward()};
}

// Runs from 0 at birth to 1 at the end; a lifetime of zero counts as ended, which avoids a
// division by zero.
float LifeFraction(const ParticleSystem::Particle& particle) {
  return particle.lifetime > 0.0f ? math::Clamp01(particle.age / particle.lifetime) : 1.0f;
}

}  // namespace

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
  for (const Key& key : keys) SetKey(key.time, key.color);
}

void ColorGradient::SetKey(float time, const Color& color) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Key& key, float t) { return key.time < t; });
  if (at != keys_.end() && at->time == time) {
    at->color = color;
    return;
  }
  keys_.insert(at, Key{time, color});
}

Color ColorGradient::Evaluate(float time) const {
  if (keys_.empty()) return Color::White();
  // Written as a negation so that a NaN time also ends here. Past these two checks the time lies
  // strictly inside the keys, so both neighbours exist and their times differ. With keys at 0 and
  // 0.5, a time of 0.2 blends 0.4 of the way.
  if (!(time > keys_.front().time)) return keys_.front().color;
  if (time >= keys_.back().time) return keys_.back().color;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  return Color::Lerp(a.color, b.color, (time - a.time) / (b.time - a.time));
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  // Bursts at time 0 fire again after a restart, and no fraction of a particle carries over from
  // the last run.
  time_ = 0.0f;
  owed_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { Born(count); }

void ParticleSystem::OnStart() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() { Simulate(GetEngine().Time().delta); }

void ParticleSystem::Simulate(float seconds) {
  // Also turns away a NaN; a step of zero leaves everything as it was, emission included.
  if (!(seconds > 0.0f)) return;
  const Transform& transform = GetTransform();
  // The world's own gravity, so sparks fall as the ball does.
  Vector3 gravity = PhysicsWorld::Current().Gravity() * gravityModifier;
  // Local particles keep their velocity in the object's frame, so the world's pull is turned into
  // that frame.
  if (simulationSpace == ParticleSpace::Local) gravity = Quaternion::Inverse(transform.Rotation()) * gravity;
  for (Particle& particle : particles_) particle.age += seconds;
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  for (Particle& particle : particles_) {
    // Velocity changes before position: from rest under -10, a step of 0.1 gives -1 and then a
    // move of -0.1.
    particle.velocity += gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
  // Applies when the limit was lowered in between. New particles are appended, so the ones cut off
  // the end are the youngest.
  if (particles_.size() > static_cast<std::size_t>(std::max(maxParticles, 0)))
    particles_.resize(static_cast<std::size_t>(std::max(maxParticles, 0)));

  const float cycle = std::max(duration, kShortestCycle);
  float left = seconds;
  // A step may cross the end of a cycle. With a 5 second cycle at 4.9, a step of 0.2 emits over
  // 4.9 to 5, wraps to 0 and emits over 0 to 0.1; without looping it stops at 5.
  for (int cycles = 0; playing_ && left > 0.0f && cycles < kMostCyclesAStep; ++cycles) {
    const float span = std::min(left, cycle - time_);
    EmitBetween(time_, time_ + span);
    time_ += span;
    left -= span;
    if (time_ < cycle) continue;
    if (loop) {
      time_ = 0.0f;
    } else {
      time_ = cycle;
      playing_ = false;
    }
  }
}

void ParticleSystem::EmitBetween(float from, float to) {
  // At 10 a second and steps of 0.016 s each step earns 0.16; the seventh brings 1.12, so one is
  // born and 0.12 stays owed.
  owed_ += std::max(rateOverTime, 0.0f) * (to - from);
  const float whole = std::floor(owed_);
  owed_ -= whole;
  // The cap comes before the cast because a float too large for an int has no defined conversion.
  int count = static_cast<int>(std::min(whole, 1e6f));
  for (const ParticleBurst& burst : bursts) {
    // The half-open range fires a burst that falls on the border of two steps once, in the later
    // step.
    if (burst.time >= from && burst.time < to) count += std::max(burst.count, 0);
  }
  Born(count);
}

void ParticleSystem::Born(int count) {
  const int room = std::max(maxParticles, 0) - ParticleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& transform = GetTransform();
  const bool world = simulationSpace == ParticleSpace::World;
  const Vector3 origin = transform.Position();
  const Quaternion turn = transform.Rotation();
  for (int i = 0; i < count; ++i) {
    const Spawn spawn = FromShape(shape, radius, angle, boxSize);
    Particle particle;
    // A world particle takes the object's pose once, here, and is free of it afterwards; a local
    // one meets it when drawn.
    particle.position = world ? origin + turn * spawn.position : spawn.position;
    particle.velocity = (world ? turn * spawn.direction : spawn.direction) * startSpeed;
    // Copied at birth, so changing the start settings affects only particles born later.
    particle.lifetime = startLifetime;
    particle.size = startSize;
    particle.rotation = startRotation;
    particle.color = startColor;
    particles_.push_back(particle);
  }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  if (colorOverLifetime.Keys().empty()) return particle.color;
  return particle.color * colorOverLifetime.Evaluate(LifeFraction(particle));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  if (sizeOverLifetime.KeyCount() == 0) return particle.size;
  return particle.size * sizeOverLifetime.Evaluate(LifeFraction(particle));
}

void ParticleSystem::Submit(RenderQueue& queue) {
  const Camera* camera = queue.Pass().camera;
  if (particles_.empty() || !camera) return;
  const Transform& transform = GetTransform();
  const Vector3 origin = transform.Position();
  const Quaternion turn = transform.Rotation();
  const bool local = simulationSpace == ParticleSpace::Local;
  const QuadAxes view = facing::ViewPlane(*camera);
  facing_.Begin();
  for (const Particle& particle : particles_) {
    const float size = SizeOf(particle);
    const Vector3 centre = local ? origin + turn * particle.position : particle.position;
    facing_.AddQuad(centre, facing::Sized(view, size, size, particle.rotation), ColorOf(particle));
  }
  DrawItem item;
  item.material = DrawnMaterial();
  item.transparent = true;
  item.additive = additive;
  facing_.Submit(queue, item, origin);
}

namespace {

// The first burst, which is what a prefab sets; more come from code.
ParticleBurst FirstBurst(const ParticleSystem& system) {
  return system.bursts.empty() ? ParticleBurst{} : system.bursts.front();
}

// Writing creates the first burst if there is none, while the const overload above returns an
// empty one by value, so reading a property never adds a burst.
ParticleBurst& FirstBurst(ParticleSystem& system) {
  if (system.bursts.empty()) system.bursts.push_back({});
  return system.bursts.front();
}

// A prefab sets the two ends; the one it leaves out stays as a fresh system draws it.
void GradientEnd(ParticleSystem& system, float time, const Color& color) {
  if (system.colorOverLifetime.Keys().empty()) system.colorOverLifetime.SetKey(1.0f - time, Color::White());
  system.colorOverLifetime.SetKey(time, color);
}

// An empty curve counts as a multiplier of 1.
float SizeEnd(const ParticleSystem& system, float time) {
  return system.sizeOverLifetime.KeyCount() == 0 ? 1.0f : system.sizeOverLifetime.Evaluate(time);
}

}  // namespace

void ParticleSystem::Describe(ComponentType<ParticleSystem>& type) {
  type.Inherit<Renderer>()
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Property<float>(
          "duration", [](const ParticleSystem& s) { return s.duration; },
          [](ParticleSystem& s, float v) {
            if (!(v > 0.0f)) return false;
            s.duration = v;
            return true;
          })
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Property<float>(
          "burstTime", [](const ParticleSystem& s) { return FirstBurst(s).time; },
          [](ParticleSystem& s, float v) { FirstBurst(s).time = v; })
      .Property<int>(
          "burstCount", [](const ParticleSystem& s) { return FirstBurst(s).count; },
          [](ParticleSystem& s, int v) {
            // Refused before the call below, which could otherwise add a burst.
            if (v < 0) return false;
            FirstBurst(s).count = v;
            return true;
          })
      .Property<int>(
          "maxParticles", [](const ParticleSystem& s) { return s.maxParticles; },
          [](ParticleSystem& s, int v) {
            if (v < 0) return false;
            s.maxParticles = v;
            return true;
          })
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Enum("shape", &ParticleSystem::shape,
            {{"Sphere", ParticleShape::Sphere},
             {"Hemisphere", ParticleShape::Hemisphere},
             {"Cone", ParticleShape::Cone},
             {"Box", ParticleShape::Box}})
      .Field("radius", &ParticleSystem::radius)
      .Field("angle", &ParticleSystem::angle)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Enum("simulationSpace", &ParticleSystem::simulationSpace,
            {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}})
      .Property<Color>(
          "colorOverLifetimeStart",
          [](const ParticleSystem& s) { return s.colorOverLifetime.Evaluate(0.0f); },
          [](ParticleSystem& s, Color c) { GradientEnd(s, 0.0f, c); })
      .Property<Color>(
          "colorOverLifetimeEnd", [](const ParticleSystem& s) { return s.colorOverLifetime.Evaluate(1.0f); },
          [](ParticleSystem& s, Color c) { GradientEnd(s, 1.0f, c); })
      .Property<float>(
          "sizeOverLifetimeStart", [](const ParticleSystem& s) { return SizeEnd(s, 0.0f); },
          [](ParticleSystem& s, float v) {
            // Redraws the whole curve as a straight line, dropping any keys in between. Setting
            // the start to 0.5 on a fresh system gives 0.5 rising to 1.
            s.sizeOverLifetime = AnimationCurve::Linear(0.0f, v, 1.0f, SizeEnd(s, 1.0f));
          })
      .Property<float>(
          "sizeOverLifetimeEnd", [](const ParticleSystem& s) { return SizeEnd(s, 1.0f); },
          [](ParticleSystem& s, float v) {
            s.sizeOverLifetime = AnimationCurve::Linear(0.0f, SizeEnd(s, 0.0f), 1.0f, v);
          })
      .Field("additive", &ParticleSystem::additive);
}

}  // namespace platform
