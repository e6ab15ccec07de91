#pragma once
// A burst of interface particles: Play() throws `count` tinted sprites out from the object's
// position, each with its own speed, direction, size, spin and lifetime; gravity pulls them and
// they fade out over the end of their life. The sprites are ordinary child widgets, so the toolkit
// lays them out, sorts and draws them like any other. The draws come from a generator of its own,
// seeded per component, so an effect never shifts the game's random sequence.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UISprite.h"

namespace platform {

template <class>
class ComponentType;

class UIParticles : public Component {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UIParticles>& type);

  std::string atlas = "Common";
  std::string sprite = "Circulo";
  int count = 32;
  float lifetime = 1.2f;        // seconds
  float lifetimeSpread = 0.4f;  // each life is lifetime +- up to this
  float speedMin = 200.0f;      // canvas units per second
  float speedMax = 600.0f;
  float direction = 90.0f;  // degrees, 0 to the right, 90 up
  float spread = 360.0f;    // degrees of the cone around the direction
  float gravity = -900.0f;  // canvas units per second squared, along y
  float sizeMin = 10.0f;
  float sizeMax = 22.0f;
  float aspect = 1.0f;     // height over width (below 1: confetti strips)
  float endScale = 0.4f;   // size at the end of a life, as a share of the start size
  float spinMax = 360.0f;  // degrees per second, either way
  float fadeFrom = 0.5f;   // share of a life after which the alpha falls to 0
  int depth = 0;
  // Each particle's tint lies between these two.
  Color colorA = Color::White();
  Color colorB = Color::White();
  int seed = 1;

  // Starts a new burst; a burst still flying is replaced.
  void Play();
  void Stop();
  bool IsPlaying() const { return alive_ > 0; }
  int AliveCount() const { return alive_; }

 protected:
  void OnUpdate() override;
  void OnDisabled() override { Stop(); }

 private:
  struct Particle {
    Handle<GameObject> object;
    Handle<UISprite> widget;
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float life = 1.0f;
    float size = 1.0f;
    float spin = 0.0f;
    float angle = 0.0f;
    Color tint;
  };

  float Draw(float lo, float hi);
  Particle& Slot(std::size_t index);
  void Launch(Particle& particle);
  // False once the particle's life is over.
  bool Advance(Particle& particle, float delta);

  std::vector<Particle> particles_;
  int alive_ = 0;
  std::uint64_t state_ = 0;
  bool seeded_ = false;
};

}  // namespace platform
