#pragma once
// Sparks, confetti, dust and smoke: particles born from a shape on the object (at a rate over time
// and in bursts at set times of each cycle), flying at their start speed under a share of gravity,
// coloured and sized over their lives, and drawn as camera-facing quads, all of one system in one
// mesh per camera. The simulation runs in the per-frame update on scaled time, so a paused game
// freezes its effects. Stopping ends the emission and lets the particles in flight finish.
//
// The emission shapes open along the object's forward (+z); particles in local space move with the
// object, those in world space stay where they were born.

#include <initializer_list>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/render/Billboards.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class ComponentType;

struct ParticleBurst {
  float time = 0.0f;  // into the cycle
  int count = 0;
};

// Colour with alpha through keys at 0..1 of a particle's life, straight between them.
class ColorGradient {
 public:
  struct Key {
    float time = 0.0f;
    Color color = Color::White();
  };

  ColorGradient() = default;
  ColorGradient(std::initializer_list<Key> keys);

  // Kept in time order; a key at the time of one already there replaces it.
  void SetKey(float time, const Color& color);
  const std::vector<Key>& Keys() const { return keys_; }
  // White without keys; the end colours before the first key and after the last.
  Color Evaluate(float time) const;

 private:
  std::vector<Key> keys_;
};

enum class ParticleShape { Sphere, Hemisphere, Cone, Box };
enum class ParticleSpace { Local, World };

class ParticleSystem final : public Renderer {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;  // of one cycle
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  float startRotation = 0.0f;  // degrees, clockwise as seen
  float rateOverTime = 10.0f;  // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float gravityModifier = 0.0f;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // of the cone, in degrees from its axis
  Vector3 boxSize = Vector3::One();
  ParticleSpace simulationSpace = ParticleSpace::Local;
  // Over the life; no keys leave the start colour as it is.
  ColorGradient colorOverLifetime;
  // A multiplier of the start size over the life (0..1); an empty curve leaves the size as it is.
  AnimationCurve sizeOverLifetime;
  bool additive = false;

  // Starts emitting from the beginning of a cycle, unless it is emitting already.
  void Play();
  // Ends the emission; the particles in flight finish their lives unless cleared as well.
  void Stop(bool clear = false);
  void Clear();
  // Born at once, whether it plays or not, as far as maxParticles allows.
  void Emit(int count);
  // Advances by `seconds` of its time, as a frame does.
  void Simulate(float seconds);

  bool IsPlaying() const { return playing_; }
  // Emitting, or a particle still in flight.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Into the current cycle.
  float CycleTime() const { return time_; }

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;
    Color color = Color::White();
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  // What a particle shows now.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  void Submit(RenderQueue& queue) override;

  static void Describe(ComponentType<ParticleSystem>& type);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Born(int count);
  // Emission over [from, to) of the cycle.
  void EmitBetween(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  float owed_ = 0.0f;  // part of a particle the rate has earned
  FacingMesh facing_;
};

}  // namespace platform
