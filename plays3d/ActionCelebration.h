#pragma once
// After a goal. The scorer runs to his nearest celebration spot and celebrates there; a teammate
// close to him runs over and cheers beside him, one further off cheers where he stands; an opponent
// shows his disappointment. After his animation each of them jogs back up the pitch. The play
// director holds the end of the play longer for it, and a tap ends the play at once and sets the
// confetti off again.
//
// The tap is latched once a frame by a routine on the footballer, since the physics step that
// reads it does not run on every frame.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "plays3d/IAStatus.h"
#include "plays3d/MoveIAController.h"
#include "plays3d/PlayDirector.h"

namespace platform {
class Component;
}

class ActionCelebration : public IAStatus {
 public:
  static constexpr float kCelebrationSpeed = 7.0f;
  static constexpr float kJoinDistance = 75.0f;
  static constexpr float kAtSpot = 1.5f;
  static constexpr float kBesideScorer = 10.0f;
  static constexpr float kRunBackZ = 200.0f;
  static constexpr float kMaxAnimDelay = 0.5f;
  static constexpr const char* kConfettiPath = "/3DGame/UI Root/Camera/Anchor/ParticulasPapeletas";

  ActionCelebration() : IAStatus(ActionType::ActionCelebration) {}

  PlayDirectorRef m_jugadasManager;
  platform::Handle<platform::GameObject> m_particulasCelebracion;
  bool m_moveToTarget = false;
  bool m_followTarget = false;
  bool m_runBack = false;

  Actions getBaseActions() const override;
  // Between attempts of a play the celebration starts afresh.
  void resetIA() override;
  void onSet(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;
  void updateIA(NPCBaseController& npc, platform::GameObject* target, MoveIAController* mover) override;

  void OnAnimFinished(NPCBaseController& npc, MoveIAController& mover);
  // Runs on the footballer: plays `anim` with root motion after `delay` seconds.
  static platform::Routine LanzarAnim(platform::Handle<MoveIAController> mover, AnimState anim, float delay);

  PlayDirector* Director() const { return m_jugadasManager.Get(); }

 private:
  static platform::Routine LatchTaps(platform::Handle<NPCBaseController> npc, ActionCelebration* self);
  static void PlayCelebration(MoveIAController& mover, AnimState anim);
  void RestartConfetti();

  platform::RoutineHandle m_tapLatch;
  bool m_tapped = false;
};
