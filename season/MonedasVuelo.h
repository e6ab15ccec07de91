#pragma once
// The coins that fly from a collected reward to the top bar's coin icon. The widget holds a few
// coin sprites, hidden until the flight starts; each bursts out a little, then curves to the target
// while it shrinks and fades, one shortly after the other. The effect destroys itself when the last
// coin lands, or soon after it is made when no flight was started (an energy reward).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class MonedasVuelo : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<MonedasVuelo>& type);

  platform::Handle<platform::GameObject> Objetivo;  // where the coins land
  float fDuracion = 0.7f;                           // one coin's flight to the target, seconds
  float fEscalonado = 0.06f;                        // between one coin's start and the next
  float fExplosion = 0.15f;                         // the burst before the flight
  float fRadio = 60.0f;                             // how far the burst throws the coins
  float fVidaSinVuelo = 0.5f;                       // how long an effect whose flight never starts stays

  // Starts the flight; once.
  void LanzarParticulas();
  bool Lanzado() const { return lanzado_; }

 protected:
  void OnUpdate() override;
  // A flight cut short by the panel closing would show its coins frozen when the panel comes back.
  void OnDisabled() override;

 private:
  platform::Routine Vuelo();

  bool lanzado_ = false;
  float edad_ = 0.0f;
};
