#pragma once
// The one coordinator of a 3D play's footballers. Every footballer registers with it when its
// state machine is set up: the computer-controlled ones are filed under their side and drawn a
// free shirt number, the user's own is kept apart with the number he chose. The coordinator never
// moves anybody: it only sends transitions to the footballers' machines and sets their flags.
//
// Built so far: the sides, the shirt numbers, registration, the messages to a side, a footballer
// or the other side's chaser, the offside reset, the collision queue and the resets. The ball's
// event handlers, the chaser choice and the collision settlement come with the play itself.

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

 protected:
  void OnWake() override;
};
