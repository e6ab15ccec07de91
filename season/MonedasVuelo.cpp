/*
 * Throws the widget's child sprites out from its centre as coins, then flies them one after
 * another along curves to a target while they shrink and fade. LanzarParticulas starts the flight
 * once; until then OnUpdate counts the object's age and destroys it when its time runs out. Vuelo
 * fixes each coin's path beforehand, moves them all from one shared clock and destroys the object
 * at the end.
 */
#include "season/MonedasVuelo.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/UISprite.h"

namespace {

constexpr float kEscalaFinal = 0.55f;
constexpr float kDesvanecer = 0.8f;  // share of the flight after which a coin fades
constexpr float kCurva = 0.18f;      // how far a flight bows to one side, as a share of its length

// Quadratic curve from a to b. It passes through both ends but is only pulled towards c, which
// weighs one half at t = 0.5.
platform::Vector3 Bezier(const platform::Vector3& a, const platform::Vector3& c, const platform::Vector3& b,
                         float t) {
  const float u = 1.0f - t;
  return a * (u * u) + c * (2.0f * u * t) + b * (t * t);
}

}  // namespace

void MonedasVuelo::LanzarParticulas() {
  if (lanzado_) return;
  lanzado_ = true;
  StartRoutine(Vuelo());
}

void MonedasVuelo::OnUpdate() {
  if (lanzado_) return;
  edad_ += platform::Time::Delta();
  if (edad_ >= fVidaSinVuelo) platform::Destroy(GetGameObject());
}

// A disabled effect is removed, so enabling it again cannot resume a flight halfway.
void MonedasVuelo::OnDisabled() { platform::Destroy(GetGameObject()); }

platform::Routine MonedasVuelo::Vuelo() {
  struct Moneda {
    platform::Handle<platform::GameObject> object;
    platform::Handle<platform::UISprite> sprite;
    platform::Vector3 salida, control;
    float alpha = 1.0f;
  };
  // Without an Objetivo the target is the local origin, so the coins fly back to the centre they
  // burst from.
  platform::Transform& self = GetTransform();
  // The target in the effect's own space; the widget does not move during the flight.
  const platform::Vector3 destino =
      Objetivo ? self.InverseTransformPoint(Objetivo->GetTransform().Position()) : platform::Vector3{};
  std::vector<Moneda> monedas;
  for (platform::GameObject* child : GetGameObject().Children()) {
    auto* sprite = child->GetComponent<platform::UISprite>();
    if (!sprite) continue;
    const float i = static_cast<float>(monedas.size());
    // The first coins leave at 90, 227.5 and 365 (that is, 5) degrees, at distances varying from
    // 0.6 to 1 times fRadio.
    const float angle = (90.0f + i * 137.5f) * platform::math::kDeg2Rad;  // spread evenly, no pattern
    const float radius = fRadio * (0.6f + 0.4f * std::fmod(i * 0.618f, 1.0f));
    const platform::Vector3 salida{std::cos(angle) * radius, std::sin(angle) * radius, 0.0f};
    const platform::Vector3 recorrido = destino - salida;
    // Even coins bow to one side and odd ones to the other.
    const float lado = (monedas.size() % 2 == 0) ? kCurva : -kCurva;
    const platform::Vector3 control =
        (salida + destino) * 0.5f + platform::Vector3{-recorrido.y, recorrido.x, 0.0f} * lado;
    monedas.push_back({child, sprite, salida, control, sprite->Alpha()});
    child->GetTransform().LocalPosition({});
    child->SetActive(true);
  }
  // The last coin waits one fEscalonado less than is allowed for here, which leaves a little time
  // to spare after it lands.
  const float total = fExplosion + fEscalonado * static_cast<float>(monedas.size()) + fDuracion;
  for (float t = 0.0f; t < total; t += platform::Time::Delta()) {
    for (std::size_t i = 0; i < monedas.size(); ++i) {
      Moneda& moneda = monedas[i];
      if (!moneda.object) continue;
      platform::Transform& coin = moneda.object->GetTransform();
      if (t < fExplosion) {
        const float k = t / fExplosion;
        // Eases out: halfway through the burst a coin has covered 0.75 of its way.
        coin.LocalPosition(moneda.salida * (k * (2.0f - k)));
        continue;
      }
      const float u =
          platform::math::Clamp01((t - fExplosion - fEscalonado * static_cast<float>(i)) / fDuracion);
      // Squaring u makes the coin speed up: at u = 0.5 it is at 0.25 of the curve. A coin whose
      // turn has not come has u = 0 and stays at salida.
      coin.LocalPosition(Bezier(moneda.salida, moneda.control, destino, u * u));
      const float escala = platform::math::Lerp(1.0f, kEscalaFinal, u);
      coin.LocalScale({escala, escala, 1.0f});
      if (moneda.sprite) {
        // At u = 0.9 the factor is 0.5, applied to the alpha the sprite started with.
        const float fade = u > kDesvanecer ? (1.0f - u) / (1.0f - kDesvanecer) : 1.0f;
        moneda.sprite->Alpha(moneda.alpha * fade);
      }
      if (u >= 1.0f) moneda.object->SetActive(false);
    }
    co_await platform::NextFrame{};
  }
  platform::Destroy(GetGameObject());
}

void MonedasVuelo::Describe(platform::ComponentType<MonedasVuelo>& type) {
  type.Field("Objetivo", &MonedasVuelo::Objetivo)
      .Field("fDuracion", &MonedasVuelo::fDuracion)
      .Field("fEscalonado", &MonedasVuelo::fEscalonado)
      .Field("fExplosion", &MonedasVuelo::fExplosion)
      .Field("fRadio", &MonedasVuelo::fRadio)
      .Field("fVidaSinVuelo", &MonedasVuelo::fVidaSinVuelo);
}
