#pragma once
// The scene component under every footballer of a 3D play. It caches what a footballer talks to
// (his legs, the ball, the coordinator, his side) when it wakes, forwards the engine's hooks to the
// footballer's own operations, and finds where he can meet the ball of the shot under way.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "plays3d/IAComunicator.h"
#include "plays3d/NPCInfo.h"

namespace platform {
class GameObject;
template <class>
class ComponentType;
}  // namespace platform

class BallShooter;
class MoveIAController;

class IABase : public platform::Component {
 public:
  static constexpr float MAX_HEIGHT_NPC = 7.0f;
  static constexpr float MAX_BALL_DISTANCE_NPC = 34.5f;
  static constexpr float BALL_BOUNCE_DISTANCE = 0.45f;

  static void Describe(platform::ComponentType<IABase>& type);

  platform::Handle<platform::GameObject> targetTransform;
  bool bDebug = true;
  platform::Handle<MoveIAController> m_MoveController;
  platform::Handle<BallShooter> m_oBallShooter;
  NPCInfo info;
  platform::Handle<IAComunicator> m_oIA;

  // The footballer's side, read from the coordinator each time so a side set late still counts.
  TeamInfo* m_Team() const;
  platform::GameObject& m_Transform() const { return GetGameObject(); }

  float getFinalDistance() const;
  BallType getBallType() const;
  void setBallType(BallType type);
  // Where to meet the ball of the shot under way, written to `meeting`; also sets the side's ball
  // type. False when the curve gives no point (the meeting point is then the origin).
  bool getBestPosition2Ball(float aggroDifference, platform::Vector3& meeting);
  platform::Vector3 getBallinHeight(platform::Vector3& meeting, const platform::Vector3& unused);
  platform::Vector3 getBallHigh(platform::Vector3& meeting, const platform::Vector3& unused);

 protected:
  virtual void Init() {}
  virtual void Clean() {}
  virtual void NPCUpdate() {}
  virtual void NPCFixedUpdate() {}
  virtual void NPCDrawGizmos() {}

  void OnWake() override;
  void OnStart() override { Init(); }
  void OnUpdate() override { NPCUpdate(); }
  void OnPhysicsStep() override { NPCFixedUpdate(); }
  void OnDisabled() override { Clean(); }
};
