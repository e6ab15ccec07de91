#pragma once
// The speech bubbles of a 3D play, on the scene object tagged "3DManager": a teammate calling for
// the ball, a defender who won it, the keeper after a catch, a goal, a ball out, an offside. Two
// bubbles of the template "Bocadillo" live under "3DGame" for the whole play and are taken in
// turn, so a third line moves the oldest bubble. Good news rises in white without an outline,
// bad news drops into place in orange with one; a goal also bursts into particles.

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

class ItemsMNG;

class BocadillosManager : public platform::Component {
 public:
  enum class BocadilloType : int { Portero = 0, Amigo = 1, Enemigo = 2, Gol = 3, Fuera = 4, FueraJuego = 5 };

  static constexpr float c_TWEEN_LENGTH = 8.0f;
  static constexpr int kPoolSize = 2;
  static constexpr const char* kTemplate = "Bocadillo";
  static constexpr const char* kHalloweenBoots = "BotasHalloween";

  BocadillosManager();

  std::deque<platform::Handle<platform::GameObject>> m_bocadillos;
  platform::Handle<platform::GameObject> m_parent;
  platform::Handle<ItemsMNG> m_itemsMng;
  platform::Color m_colorAcierto = platform::Color::White();
  platform::Color m_colorFallo = platform::Color::Rgb(255, 130, 4);
  std::unordered_map<BocadilloType, std::vector<std::string>> m_textos;
  std::vector<std::string> m_porteroKeys;
  std::vector<std::string> m_enemigoKeys;
  std::vector<std::string> m_amigoKeys;
  std::vector<std::string> m_golKeys;
  std::vector<std::string> m_fueraKeys;
  std::vector<std::string> m_fueraJuegoKeys;

  void MostrarBocadillo(BocadilloType type, const platform::Vector3& position);
  // Empty when the type has no keys.
  std::string GetRandomKey(BocadilloType type) const;

 protected:
  void OnWake() override;

 private:
  // The head of the pool that still lives; bubbles destroyed with their parent are dropped.
  platform::GameObject* TakeBubble();
  void PlayGoalParticles(platform::GameObject& bubble) const;
};
