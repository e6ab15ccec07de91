#pragma once
// The wall's jump when the free kick is taken. Looking at the ball is switched off for the jump.
// When the jump ends with the ball still in play, he waits a moment and walks 20 units off in a
// random direction, facing the ball, and then waits; a jump after the play has ended leaves him
// standing here until a transition comes.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"

class ActionSaltoBarrera : public IAStatus {
 public:
  static constexpr float kMaxMoveDelay = 0.5f;
  static constexpr float kWalkOff = 20.0f;
  // Slower than his running speed: he is stepping away, not chasing.
  static constexpr float kSpeedDrop = 2.0f;
  static constexpr float kArrival = 1.0f;

  ActionSaltoBarrera() : IAStatus(ActionType::ActionSaltoBarrera) {}

  bool m_randomMove = false;

  Actions getBaseActions() const override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  void OnSaltoFinalizado(NPCBaseController& npc, MoveIAController& mover);
  // Runs on the footballer: after `delay` seconds picks where he walks off to.
  static platform::Routine CalcularDireccionMovimiento(platform::Handle<NPCBaseController> npc,
                                                       platform::Handle<MoveIAController> mover, float delay);
};
