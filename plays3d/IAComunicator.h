#pragma once
// The one coordinator of a 3D play's footballers. Every footballer registers with it when its
// state machine is set up: the computer-controlled ones are filed under their side and drawn a
// free shirt number, the user's own is kept apart with the number he chose. It listens to the
// ball: when a shot starts it marks attackers offside, names each side's chaser (with a speed
// edge for the keener one when he is the farther) and sends the rest passive; on a rebound it
// sends each side's nearest to the loose ball; at the end of the play everybody celebrates or
// goes idle. Once a frame it settles the footballers' collisions, and it switches their contact
// colliders off while somebody strikes the ball. It never moves anybody: it only sends
// transitions to the footballers' machines and sets their flags.
//
// Everything it keeps of a play is a weak handle and a new play starts from nothing, so nothing
// of a finished play (footballers, chasers, queued collisions, a pending re-enable) reaches the
// next one.

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "plays3d/IATypes.h"
#include "plays3d/NpcTeam.h"

namespace platform {
class GameObject;
}

class BallShooter;
class NPCBaseController;

enum class BallType : int {
  None = 0,
  Raso = 1,
  Normal = 2,
  Alta = 3,
  Disputada = 4,
};

// A side's view of the ball.
struct BallInfo {
  bool inPlay = false;
  platform::Handle<platform::GameObject> owner;
  float ownerDistance = 0.0f;
  BallType type = BallType::None;
};

class TeamInfo {
 public:
  explicit TeamInfo(NpcTeam teamType) : type(teamType) {}

  BallInfo ball;
  std::vector<platform::Handle<NPCBaseController>> allNpcs;
  std::vector<platform::Handle<NPCBaseController>> npcPasivos;
  NpcTeam type;
};

class IAComunicator : public platform::Component {
 public:
  static constexpr int kShirtsPerSide = 10;

  struct NpcCollisionInfo {
    NpcCollisionInfo(platform::Handle<NPCBaseController> npc1, platform::Handle<NPCBaseController> npc2)
        : Npc1(std::move(npc1)), Npc2(std::move(npc2)) {}
    platform::Handle<NPCBaseController> Npc1;
    platform::Handle<NPCBaseController> Npc2;
  };

  IAComunicator();

  // The coordinator, created on an object of its name when the play has none. It publishes itself
  // when it wakes and reads empty once destroyed, so every play finds its own.
  static IAComunicator* instance();

  TeamInfo m_equipoAtacante{NpcTeam::Atacante};
  TeamInfo m_equipoDefensor{NpcTeam::Defensor};
  platform::Handle<NPCBaseController> m_playerPrincipal;
  platform::Handle<BallShooter> m_oBallShooter;
  std::vector<int> m_numerosEquipoAtacante;
  std::vector<int> m_numerosEquipoDefensor;
  std::vector<NpcCollisionInfo> m_collisionList;

  TeamInfo& GetTeamInfo(NpcTeam team);
  void InitDorsales();
  void ResetIA();
  void ResetTeam(TeamInfo& team);
  void addNpc(NPCBaseController& npc);
  void ResetFueraJuego();
  void SayAllNpcs(const std::vector<platform::Handle<NPCBaseController>>& npcs, IATransition transition);
  void SayOtherTeam(NpcTeam myTeam, IATransition transition);
  void SayGuy(NPCBaseController* npc, IATransition transition);
  bool iWantTheNPC(const NPCBaseController&, const NPCBaseController&) const { return true; }
  void OnNpcCollision(NPCBaseController& npc1, NPCBaseController& npc2);

  void ResetComunicator();
  void SuscribeEvents();
  void UnsuscribeEvents();
  // The side's footballer nearest to where the ball's curve ends; the others become passive.
  NPCBaseController* FindBestNpc(TeamInfo& team);
  void FireInTheHole();
  void CheckFueraJuego();
  void ReaccionRebote();
  void JugadaFinalizada();
  void DisableCollidersWhileShooting(float disableDuration);
  void EnableCollidersAfterShooting();
  void HandleNpcCollision();

 protected:
  void OnWake() override;
  void OnEnabled() override { SuscribeEvents(); }
  void OnDisabled() override { UnsuscribeEvents(); }
  void OnLateUpdate() override { HandleNpcCollision(); }

 private:
  void FindBall();
  void SetShootingColliders(bool enabled);
  bool IsChaser(const NPCBaseController& npc) const;

  // The ball whose events the handlers are on, so they come off it even after "oBall" changed.
  platform::Handle<BallShooter> m_subscribedBall;
  // The queue being settled, swapped with m_collisionList so reports made meanwhile wait a frame.
  std::vector<NpcCollisionInfo> m_settling;
  bool m_jugadaTerminada = false;
};
