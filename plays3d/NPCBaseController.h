#pragma once
// The component on every footballer of a 3D play: the computer-controlled teammates and opponents
// and the user's own (side PlayerPrincipal). When it starts it builds his state machine from the
// four default states and those the play template configures, registers with the coordinator and
// finds his scene references. Every physics step the current state looks at the world and moves
// him. It is his end of the ball: the ball in play touching his trigger is stopped and taken, and
// another footballer's collider touching it is reported. It also works out where an attacker
// aims, the nearest celebration spot and whether he is still on the pitch.
//
// Not yet wired: the kit dressing and the goalkeeper's return to his line.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "plays3d/BocadillosManager.h"
#include "plays3d/IAController.h"
#include "plays3d/IATypes.h"

namespace platform {
class Collider;
class GameObject;
template <class>
class ComponentType;
}  // namespace platform

class NPCBaseController : public IAController {
 public:
  static constexpr float c_DISTANCIA_AL_POSTE = 15.425f;
  static constexpr float c_MAX_PROFUNDIDAD_DISPARO = 30.0f;
  static constexpr const char* kCollisionTag = "ColliderJugador";

  static void Describe(platform::ComponentType<NPCBaseController>& type);

  float FactorFalloAttacks = 1.0f;
  float velocityForced = 0.0f;
  platform::Handle<platform::GameObject> testNullPosition;
  platform::Handle<platform::GameObject> porteria;
  platform::Handle<::BocadillosManager> BocadillosManager;
  platform::Handle<platform::GameObject> BocadilloPosition;
  bool InCollision = false;
  bool InFueraJuego = false;
  platform::Handle<platform::GameObject> LastNpcCollided;
  std::vector<platform::Handle<platform::GameObject>> m_celebrationTarget;
  platform::Vector3 m_resetposition;
  platform::Quaternion m_resetRotation;
  platform::Handle<platform::GameObject> m_npcCollider;
  std::vector<ActionType> m_lBaseIA = {ActionType::ActionAwaiting, ActionType::ActionShoot,
                                       ActionType::ActionPursueBall, ActionType::ActionInterceptBall};
  std::vector<IAConfigure> IAOverwriteConfiguration;

  // The states a footballer with these configurations owns, in the order he adds them: configured
  // states that are not among `base` first, in configuration order, then `base`. `map` receives
  // the records by state, a later record replacing an earlier one.
  static std::vector<ActionType> OwnedStates(const std::vector<IAConfigure>& configs,
                                             std::vector<ActionType> base, IAConfigMap* map = nullptr);

  // The template's text form of IAOverwriteConfiguration (see IATypes.h) and the target objects
  // its records name by index; setting either rebuilds the records.
  std::string ConfigurationText() const { return FormatIAConfiguration(m_configText); }
  bool ConfigurationText(const std::string& text);
  const std::vector<platform::Handle<platform::GameObject>>& TargetObjects() const { return m_targets; }
  void TargetObjects(std::vector<platform::Handle<platform::GameObject>> targets);

  void SetupIA();
  void SetupNulls();
  void setTransition(IATransition transition) { doIATransition(transition); }
  void IWantTheBall(float aggroDifference);
  void Reset();
  bool CheckLimitesCampo() const;
  platform::Vector3 CalcularDireccionDisparo() const;
  platform::Vector3 GetClosestCelebrationTarget() const;
  // A collider entered his trigger (NPCTrigger forwards it).
  void OnNpcTriggerEnter(platform::Collider& other);

 protected:
  void Init() override;
  void NPCUpdate() override {}
  void NPCFixedUpdate() override;
  void NPCDrawGizmos() override;
  NPCBaseController* Footballer() override { return this; }

 private:
  void TakeBall(BallShooter& ball);
  // At his bubble anchor; nothing when the play has no bubbles.
  void ShowBubble(::BocadillosManager::BocadilloType type);
  void RebuildConfiguration();

  std::vector<IAConfigureText> m_configText;
  std::vector<platform::Handle<platform::GameObject>> m_targets;
};
