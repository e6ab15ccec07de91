#pragma once
// The Bullet side of the physics world, seen only by the physics folder: one collision object for
// each static collider, trigger and collider of a kinematic body, and one rigid body for each
// dynamic body, whose solid colliders make its shape. The components keep their own state; the
// scene takes it up before each step and query, and hands back poses, velocities and contacts.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
class PhysicsWorld;
class Rigidbody;
struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;  // fresh at each registration, so a collider enabled again meets anew
  BodyProxy* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::vector<btScalar> meshVertices;  // scaled, as the shape reads them
  std::vector<int> meshIndices;
  std::unique_ptr<btCollisionObject> object;  // its own, unless it is part of a dynamic body
  int childIndex = -1;                        // in its dynamic body's shape
  bool dirty = true;
  bool inWorld = false;
  int layer = 0;
  WorldPose pose;  // as last taken
};

struct BodyProxy {
  Rigidbody* body = nullptr;
  std::unique_ptr<btRigidBody> rigid;         // while dynamic
  std::unique_ptr<btCompoundShape> compound;  // none when its one solid sits at its centre
  std::vector<ColliderProxy*> solids;         // by child index
  bool dirty = true;
  Vector3 position;  // the pose the scene last wrote or took
  Quaternion rotation;
  Vector3 velocityBefore;  // at the start of the step
  btTransform before;      // pose at the start of the step
};

class PhysicsScene {
 public:
  explicit PhysicsScene(PhysicsWorld& world);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Changed(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Changed(Rigidbody& body);
  // The layer matrix or solver settings changed.
  void SettingsChanged();

  void Sync();
  void Step(float step);

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t mask, bool triggers);
  std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, std::uint32_t mask,
                                       bool triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t mask,
                                       bool triggers);
  std::optional<RaycastHit> SweepTest(const Rigidbody& body, const Vector3& direction, float distance);

  // What a Bullet object or one child of a dynamic body's shape stands for.
  ColliderProxy* ProxyOf(const btCollisionObject* object, int childIndex) const;
  bool ShouldMeet(const btCollisionObject* a, const btCollisionObject* b) const;
  bool ShouldMeet(const ColliderProxy& a, const ColliderProxy& b) const;
  RaycastHit HitOf(const ColliderProxy& proxy, const Vector3& point, const Vector3& normal,
                   float distance) const;

 private:
  class Contacts;
  struct PendingContact;
  class OverlapFilter : public btOverlapFilterCallback {
   public:
    explicit OverlapFilter(const PhysicsScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

   private:
    const PhysicsScene& scene_;
  };

  void ResolveAttachments();
  BodyProxy* FindBody(const Collider& collider) const;
  void TearDown(BodyProxy& body);
  void TearDown(ColliderProxy& proxy);
  bool BuildShape(ColliderProxy& proxy, const WorldPose& pose);
  void BuildOwnObject(ColliderProxy& proxy);
  void BuildBody(BodyProxy& body);
  void TakePose(ColliderProxy& proxy);
  void TakePose(BodyProxy& body);
  void AddToWorld(btCollisionObject& object, bool rigid);
  void RemoveFromWorld(btCollisionObject& object);
  void ApplyForces(BodyProxy& body, float step);
  void WriteBack(BodyProxy& body);
  bool IsDynamic(const BodyProxy* body) const;
  // Where a solid sits in its dynamic body.
  static btTransform ChildPose(const BodyProxy& body, const ColliderProxy& solid);
  std::vector<ColliderProxy*> CollidersOf(const BodyProxy& body) const;

  PhysicsWorld& world_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  OverlapFilter filter_{*this};
  std::unique_ptr<Contacts> contacts_;
  std::vector<PendingContact> pending_;  // kept, so that a step allocates nothing once warm

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // by slot; empty slots are reused
  std::vector<std::uint32_t> freeSlots_;
  std::uint32_t nextSerial_ = 1;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  bool structureDirty_ = true;
  bool attachmentsDirty_ = true;
  std::uint64_t hierarchySeen_ = ~0ull;
};

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace platform
