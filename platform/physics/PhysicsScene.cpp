/*
 * Keeps a Bullet world in line with the registered colliders and rigid bodies, steps it, and
 * answers ray, sweep and overlap queries. Changes to components only mark their proxies dirty;
 * Sync, run at the start of a step or query, turns the marks into Bullet objects. Step then pushes
 * velocities and forces in, simulates, writes the results back, compares the touching pairs with
 * those of the step before and tells the listeners. Bullet's objects and shapes point back to the
 * proxies, so a proxy may go only after its object and shape have left the world.
 */
#include "platform/physics/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// What a Bullet object's user index says it is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Solid contacts a little apart still touch, as a resting body hovers about its contact.
constexpr btScalar kSolidTouch = 0.01f;
// Near-zero extents keep Bullet's margins from turning a thin box inside out.
constexpr btScalar kDefaultMargin = 0.04f;

btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(platform::ToBullet(rotation), platform::ToBullet(position));
}

float Largest(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

Vector3 Absolute(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Compares exactly, so the smallest change counts as a move, and an untouched transform costs no
// update.
bool SamePose(const WorldPose& a, const WorldPose& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// The collider a side of a new contact belongs to: by its shape, which is a dynamic body's child
// or a collider's own, else (a triangle of a mesh) by its object.
const ColliderProxy* ProxyTouching(const btCollisionObjectWrapper* side) {
  if (auto* proxy = static_cast<const ColliderProxy*>(side->getCollisionShape()->getUserPointer()))
    return proxy;
  const btCollisionObject* object = side->getCollisionObject();
  // A body's user pointer leads to a BodyProxy, so only an object marked as a collider may be cast
  // here.
  return object->getUserIndex() == kColliderObject
             ? static_cast<const ColliderProxy*>(object->getUserPointer())
             : nullptr;
}

// Bullet calls this for contact points of objects with the custom material flag, which both
// builders set. It replaces Bullet's own friction and restitution with those of the two colliders'
// materials, under their combine rules.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
  const ColliderProxy* first = ProxyTouching(a);
  const ColliderProxy* second = ProxyTouching(b);
  // Without a collider on both sides Bullet's own values stand.
  if (!first || !second) return false;
  static const PhysicsMaterial kDefault;
  const PhysicsMaterial& one =
      first->collider->SharedMaterial() ? *first->collider->SharedMaterial() : kDefault;
  const PhysicsMaterial& two =
      second->collider->SharedMaterial() ? *second->collider->SharedMaterial() : kDefault;
  point.m_combinedFriction =
      CombineCoefficients(one.dynamicFriction, one.frictionCombine, two.dynamicFriction, two.frictionCombine);
  point.m_combinedRestitution =
      CombineCoefficients(one.bounciness, one.bounceCombine, two.bounciness, two.bounceCombine);
  return true;
}

// Children of a dynamic body's shape meet only where their own layers do.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  auto* first = static_cast<const ColliderProxy*>(a->getUserPointer());
  auto* second = static_cast<const ColliderProxy*>(b->getUserPointer());
  // A shape without a proxy, such as the probe of OverlapSphere, has no layer to test; the query
  // filters its hits itself.
  if (!first || !second) return true;
  // Needed besides ShouldMeet, which lets in a whole body when one of its solids qualifies: the
  // other solids are held back here.
  return PhysicsWorld::Current().LayersCollide(first->layer, second->layer);
}

// Whether `test` holds for the collider the object stands for, or for one of the solids of the
// dynamic body it is.
template <class Test>
bool AnyCollider(const btCollisionObject* object, Test test) {
  if (object->getUserIndex() == kColliderObject)
    return test(*static_cast<const ColliderProxy*>(object->getUserPointer()));
  // An object with neither mark answers false, and so does a body without solids, which therefore
  // meets nothing.
  if (object->getUserIndex() != kBodyObject) return false;
  const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
  return std::any_of(body->solids.begin(), body->solids.end(),
                     [&](const ColliderProxy* solid) { return test(*solid); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Contacts: the pairs that touch after each step, against those of the step before.

class PhysicsScene::Contacts {
 public:
  enum class Phase { Enter, Stay, Exit };

  // One touching pair, with a the side of the lower serial. While it waits in previous_ its
  // proxies may be destroyed, so the pointers must not be followed until Compare has checked them
  // by slot and serial.
  struct Touch {
    std::uint64_t key = 0;  // the two serials, lower first
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    std::uint32_t slotA = 0, slotB = 0;
    bool trigger = false;
    std::array<ContactPoint, Collision::kMaxContacts> points{};  // as a sees them
    int pointCount = 0;
  };

  // Forgets both steps: pairs that touch in the next one enter anew, and none of the old ones gets
  // an exit.
  void Clear() {
    current_.clear();
    previous_.clear();
  }

  // Collects the pairs Bullet found touching in the step that just ran.
  void Collect(PhysicsScene& scene, btCollisionDispatcher& dispatcher) {
    // After the swap in Compare this still holds the pairs of two steps ago.
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const int points = manifold->getNumContacts();
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        // The point's index names the child of a compound shape, so that a contact goes to the one
        // solid that was hit and not to the body as a whole.
        ColliderProxy* a = scene.ProxyOf(manifold->getBody0(), point.m_index0);
        ColliderProxy* b = scene.ProxyOf(manifold->getBody1(), point.m_index1);
        if (!a || !b || a == b) continue;
        const bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
        // A trigger needs a true overlap. At a distance of 0.005 a solid pair still counts as
        // touching, but a pair with a trigger does not.
        if (point.getDistance() > (trigger ? btScalar(0) : kSolidTouch)) continue;
        // Bullet's normal points from b towards a.
        AddPoint(a, b, trigger, FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB),
                 point.getDistance());
      }
    }
  }

  // Adds no contact point, as the two do not overlap at the end of the step. It must run after
  // Collect, which empties the list, and before Compare.
  void AddTriggerCrossing(ColliderProxy* a, ColliderProxy* b) { AddPoint(a, b, true, {}, {}, 0.0f, false); }

  // Whether the two touch in the step being collected.
  bool Touching(const ColliderProxy& a, const ColliderProxy& b) const {
    // The same for either order of the arguments: serials 7 and 3 give 3 in the upper half and 7
    // in the lower.
    const std::uint64_t key =
        std::uint64_t{std::min(a.serial, b.serial)} << 32 | std::max(a.serial, b.serial);
    return std::any_of(current_.begin(), current_.end(),
                       [key](const Touch& touch) { return touch.key == key; });
  }

  // Sorts the step's pairs and raises, in key order, every enter, stay and exit; then the step's
  // pairs become the ones the next step compares with.
  template <class Raise>
  void Compare(const std::vector<std::unique_ptr<ColliderProxy>>& slots, Raise raise) {
    // The walk below advances through both lists together, which works only if both are in key
    // order; previous_ was sorted when it was the current list.
    std::sort(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Tells whether a pair of the last step still has both its proxies. The slot table is asked
    // first, by address alone, because the proxy may be freed; the serials are read only after
    // that, and catch a new proxy that got the same slot and address.
    auto alive = [&slots](const Touch& touch) {
      auto live = [&slots](std::uint32_t slot, const ColliderProxy* proxy) {
        return slot < slots.size() && slots[slot].get() == proxy;
      };
      return live(touch.slotA, touch.a) && live(touch.slotB, touch.b) &&
             (touch.key >> 32) == std::min(touch.a->serial, touch.b->serial) &&
             (touch.key & 0xffffffffu) == std::max(touch.a->serial, touch.b->serial);
    };
    std::size_t before = 0;
    for (const Touch& touch : current_) {
      // Keys in previous_ that the current list has passed are gone. With 1, 3, 5 before and 3, 4
      // now, 1 exits, 3 stays, 4 enters, and 5 exits in the loop after this one.
      while (before < previous_.size() && previous_[before].key < touch.key) {
        if (alive(previous_[before])) raise(previous_[before], Phase::Exit);
        ++before;
      }
      const bool stays = before < previous_.size() && previous_[before].key == touch.key;
      if (stays) ++before;
      raise(touch, stays ? Phase::Stay : Phase::Enter);
    }
    for (; before < previous_.size(); ++before) {
      if (alive(previous_[before])) raise(previous_[before], Phase::Exit);
    }
    std::swap(previous_, current_);
  }

 private:
  void AddPoint(ColliderProxy* a, ColliderProxy* b, bool trigger, const Vector3& point, const Vector3& normal,
                float separation, bool hasPoint = true) {
    // Bullet may give the pair in either order. The lower serial becomes a, and a swapped pair has
    // its normal turned as well, so that it still points from b towards a.
    bool flip = a->serial > b->serial;
    if (flip) std::swap(a, b);
    const std::uint64_t key = std::uint64_t{a->serial} << 32 | b->serial;
    // Further points, also from other manifolds of the same two colliders, join the entry already
    // there, so a pair raises one event per step.
    auto found =
        std::find_if(current_.begin(), current_.end(), [key](const Touch& t) { return t.key == key; });
    if (found == current_.end()) {
      current_.push_back(Touch{key, a, b, a->slot, b->slot, trigger});
      found = current_.end() - 1;
    }
    // Points past the limit are dropped; the pair counts as touching all the same.
    if (hasPoint && found->pointCount < Collision::kMaxContacts) {
      found->points[static_cast<std::size_t>(found->pointCount++)] = {point, flip ? -normal : normal,
                                                                      separation};
    }
  }

  std::vector<Touch> current_;
  std::vector<Touch> previous_;
};

// One event of a step, taken before the first is delivered.
struct PhysicsScene::PendingContact {
  Contacts::Phase phase;
  bool trigger;
  // Handles and not pointers: a handler may destroy a collider whose event is still waiting.
  Handle<Collider> a, b;
  // Each side gets its own view: the other collider, and normals and relative velocity with the
  // opposite sign.
  Collision seenByA, seenByB;
};

// ---------------------------------------------------------------------------------------------

bool PhysicsScene::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // Bullet asks when a pair first overlaps and then keeps the pair, so a change of layer or of the
  // matrix takes effect only when an object is put into the world again.
  return scene_.ShouldMeet(static_cast<const btCollisionObject*>(a->m_clientObject),
                           static_cast<const btCollisionObject*>(b->m_clientObject));
}

PhysicsScene::PhysicsScene(PhysicsWorld& world) : world_(world), contacts_(std::make_unique<Contacts>()) {
  dynamics_.getPairCache()->setOverlapFilterCallback(&filter_);
  // Both callbacks are globals of Bullet, shared by every Bullet world in the process, and receive
  // no scene. That is why ChildShapesMeet asks the current PhysicsWorld.
  gContactAddedCallback = CombineMaterials;
  gCompoundChildShapePairCallback = ChildShapesMeet;
  // Reads the world's settings, so these must be ready before the scene is constructed.
  SettingsChanged();
}

PhysicsScene::~PhysicsScene() {
  // Bodies go first, as their shapes are made of shapes that the collider proxies own.
  for (auto& body : bodies_) TearDown(*body);
  for (auto& proxy : colliders_) {
    if (proxy) TearDown(*proxy);
  }
}

void PhysicsScene::SettingsChanged() {
  const PhysicsSettings& settings = world_.Settings();
  btContactSolverInfo& info = dynamics_.getSolverInfo();
  // Bullet has one iteration count for both kinds.
  info.m_numIterations = settings.solverIterations + settings.solverVelocityIterations;
  info.m_restitutionVelocityThreshold = settings.bounceThreshold;
  // Everything goes back into the world, so that every pair is found again under the new matrix.
  for (auto& proxy : colliders_) {
    if (proxy) proxy->dirty = true;
  }
  for (auto& body : bodies_) body->dirty = true;
  structureDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsScene::Add(Collider& collider) {
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  // Serials grow with each registration, while slots are used again. The serial therefore
  // identifies a proxy in the contact keys, and also sets the order of events.
  proxy->serial = nextSerial_++;
  // Reusing freed slots keeps the table from growing and leaves the slots of all other proxies as
  // they are.
  if (freeSlots_.empty()) {
    proxy->slot = static_cast<std::uint32_t>(colliders_.size());
    colliders_.push_back(nullptr);
  } else {
    proxy->slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  collider.proxy_ = proxy.get();
  colliders_[proxy->slot] = std::move(proxy);
  // Nothing is built yet; the next Sync finds the collider's body and makes its Bullet object.
  structureDirty_ = true;
  attachmentsDirty_ = true;
}

void PhysicsScene::Remove(Collider& collider) {
  ColliderProxy* proxy = collider.proxy_;
  // A collider that was never added, or is already removed, has nothing to take down.
  if (!proxy) return;
  // Its body's shape holds its shape: that goes first.
  if (proxy->childIndex >= 0) TearDown(*proxy->body);
  TearDown(*proxy);
  // A body that loses a collider needs a new shape and new inertia, which Sync gives it.
  if (proxy->body) proxy->body->dirty = true;
  collider.proxy_ = nullptr;
  freeSlots_.push_back(proxy->slot);
  // The last step's contacts may still hold this pointer. Compare then finds the slot empty or
  // taken by another and drops the pair without an exit.
  colliders_[proxy->slot].reset();
  structureDirty_ = true;
}

void PhysicsScene::Changed(Collider& collider) {
  if (!collider.proxy_) return;
  // Only a mark, so several changes between two steps cost a single rebuild.
  collider.proxy_->dirty = true;
  structureDirty_ = true;
}

void PhysicsScene::Add(Rigidbody& body) {
  auto proxy = std::make_unique<BodyProxy>();
  proxy->body = &body;
  body.proxy_ = proxy.get();
  bodies_.push_back(std::move(proxy));
  structureDirty_ = true;
  // Colliders on this object or below it may now belong to this body, so every attachment is
  // looked up again.
  attachmentsDirty_ = true;
}

void PhysicsScene::Remove(Rigidbody& body) {
  BodyProxy* proxy = body.proxy_;
  if (!proxy) return;
  TearDown(*proxy);
  for (auto& collider : colliders_) {
    if (collider && collider->body == proxy) {
      TearDown(*collider);
      // Cleared before the proxy is freed below, as ResolveAttachments would otherwise compare
      // with it and write to it.
      collider->body = nullptr;
      collider->dirty = true;
    }
  }
  // Without a proxy FindBody passes this body over, so its colliders can attach to one higher up
  // or become static.
  body.proxy_ = nullptr;
  std::erase_if(bodies_, [proxy](const auto& held) { return held.get() == proxy; });
  structureDirty_ = true;
  attachmentsDirty_ = true;
}

void PhysicsScene::Changed(Rigidbody& body) {
  if (!body.proxy_) return;
  body.proxy_->dirty = true;
  structureDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Taking up the components

btTransform PhysicsScene::ChildPose(const BodyProxy& body, const ColliderProxy& solid) {
  // Without a compound the single solid is the body's shape and sits at its origin, hence the
  // identity.
  return body.compound ? body.compound->getChildTransform(solid.childIndex) : btTransform::getIdentity();
}

// A collider without a body counts as not dynamic, so null is allowed.
bool PhysicsScene::IsDynamic(const BodyProxy* body) const { return body && !body->body->IsKinematic(); }

// Walks from the collider's own object up through its parents; the nearest registered body wins,
// and one that is not registered is passed over.
BodyProxy* PhysicsScene::FindBody(const Collider& collider) const {
  for (const GameObject* object = &collider.GetGameObject(); object; object = object->Parent()) {
    for (Rigidbody* body : object->GetComponents<Rigidbody>()) {
      if (body->proxy_) return body->proxy_;
    }
  }
  return nullptr;
}

void PhysicsScene::ResolveAttachments() {
  const std::uint64_t hierarchy = Engine::Current().HierarchyRevision();
  // Skips the walk over all colliders while no registration has asked for it and the hierarchy
  // revision is the one seen last.
  if (!attachmentsDirty_ && hierarchy == hierarchySeen_) return;
  attachmentsDirty_ = false;
  hierarchySeen_ = hierarchy;
  for (auto& proxy : colliders_) {
    if (!proxy) continue;
    BodyProxy* body = FindBody(*proxy->collider);
    if (body == proxy->body) continue;
    if (proxy->body) {
      std::erase(proxy->body->solids, proxy.get());
      proxy->body->dirty = true;
    }
    // The body that gains a collider is rebuilt as well as the one that loses it, since the
    // collider can change the shape and inertia of both.
    if (body) body->dirty = true;
    proxy->body = body;
    proxy->dirty = true;
    structureDirty_ = true;
  }
}

// Includes triggers and meshes, unlike a body's solids, and follows slot order, which is thus also
// the order of the children in a compound.
std::vector<ColliderProxy*> PhysicsScene::CollidersOf(const BodyProxy& body) const {
  std::vector<ColliderProxy*> found;
  for (const auto& proxy : colliders_) {
    if (proxy && proxy->body == &body) found.push_back(proxy.get());
  }
  return found;
}

void PhysicsScene::AddToWorld(btCollisionObject& object, bool rigid) {
  // Only an object added as a rigid body is simulated; a plain collision object takes part in
  // contacts and queries but is moved from here.
  if (rigid) {
    dynamics_.addRigidBody(static_cast<btRigidBody*>(&object));
  } else {
    dynamics_.addCollisionObject(&object);
  }
}

void PhysicsScene::RemoveFromWorld(btCollisionObject& object) {
  // The upcast gives null for a plain collision object, so each kind leaves by the counterpart of
  // the call that added it.
  if (auto* rigid = btRigidBody::upcast(&object)) {
    dynamics_.removeRigidBody(rigid);
  } else {
    dynamics_.removeCollisionObject(&object);
  }
}

void PhysicsScene::TearDown(BodyProxy& body) {
  if (body.rigid) {
    // The rigid body must leave the world before it is destroyed, and it goes before the compound
    // it points to. The children's shapes stay with their collider proxies.
    RemoveFromWorld(*body.rigid);
    body.rigid.reset();
  }
  body.compound.reset();
  // An index of -1 says that the collider is in no body's shape; Remove and Sync rely on it.
  for (ColliderProxy* solid : body.solids) solid->childIndex = -1;
  body.solids.clear();
}

// Can be called again at no harm. The shape itself stays until BuildShape replaces it or the proxy
// goes.
void PhysicsScene::TearDown(ColliderProxy& proxy) {
  if (proxy.object && proxy.inWorld) RemoveFromWorld(*proxy.object);
  proxy.inWorld = false;
  proxy.object.reset();
}

bool PhysicsScene::BuildShape(ColliderProxy& proxy, const WorldPose& pose) {
  const Collider& collider = *proxy.collider;
  // The old shape goes before the arrays, because a mesh shape points into them. No Bullet object
  // or compound may still use the shape here, so both builders tear down first.
  proxy.shape.reset();
  proxy.meshArrays.reset();
  if (!collider.HasShape()) return false;
  // Mirroring does not alter a sphere, box or capsule, so these take the size of the scale without
  // its sign; a mesh uses the signed scale.
  const Vector3 scale = Absolute(pose.scale);
  switch (collider.ShapeKind()) {
    case ColliderShapeKind::Sphere:
      // A ball stays a ball under uneven scale: radius 0.5 at scale (1, 2, 3) becomes 1.5.
      proxy.shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(collider).Radius() *
                                                    Largest(scale));
      break;
    case ColliderShapeKind::Box: {
      const Vector3 half = Vector3::Scale(static_cast<const BoxCollider&>(collider).Size(), scale) * 0.5f;
      auto box = std::make_unique<btBoxShape>(platform::ToBullet(half));
      // A plate 0.1 thick has a half extent of 0.05 and so a margin of 0.0125 in place of 0.04; a
      // box with a zero extent gets no margin.
      box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
      proxy.shape = std::move(box);
      break;
    }
    case ColliderShapeKind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      const int axis = static_cast<int>(capsule.Direction());
      // The caps stay round, so the larger scale of the two axes across the capsule sets the
      // radius.
      float across = 0.0f;
      for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, scale[i]);
      }
      const float radius = capsule.Radius() * across;
      // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1. Height
      // 0.5 would give -0.5, which becomes 0, and the capsule is a ball.
      const float length = std::max(0.0f, capsule.Height() * scale[axis] - 2.0f * radius);
      if (axis == 0) proxy.shape = std::make_unique<btCapsuleShapeX>(radius, length);
      if (axis == 1) proxy.shape = std::make_unique<btCapsuleShape>(radius, length);
      if (axis == 2) proxy.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
      break;
    }
    case ColliderShapeKind::Mesh: {
      // HasShape was true, and SetMesh sets that only together with a mesh, so the pointer is not
      // null.
      const TriangleMesh& mesh = *static_cast<const MeshCollider&>(collider).GetMesh();
      proxy.meshVertices.clear();
      for (const Vector3& vertex : mesh.vertices) {
        const Vector3 scaled = Vector3::Scale(vertex, pose.scale);
        proxy.meshVertices.insert(proxy.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
      }
      proxy.meshIndices = mesh.triangles;
      // Bullet keeps pointers into these arrays and copies nothing, so the vertices and indices
      // live in the proxy and must not change while the shape exists.
      proxy.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(proxy.meshIndices.size() / 3), proxy.meshIndices.data(),
          3 * static_cast<int>(sizeof(int)), static_cast<int>(mesh.vertices.size()),
          proxy.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      proxy.shape = std::make_unique<btBvhTriangleMeshShape>(proxy.meshArrays.get(), true);
      break;
    }
  }
  // Lets the contact callbacks get from a shape back to its collider, also when the shape is a
  // child of a body's compound.
  proxy.shape->setUserPointer(&proxy);
  return true;
}

// Gives a collider a Bullet object of its own: static ones, triggers, meshes, and all colliders of
// a kinematic body. The solids of a dynamic body go through BuildBody.
void PhysicsScene::BuildOwnObject(ColliderProxy& proxy) {
  TearDown(proxy);
  proxy.pose = proxy.collider->GetTransform().Pose();
  proxy.layer = proxy.collider->GetGameObject().Layer();
  // A refused shape ends here with no object, which keeps the collider out of the world.
  if (!BuildShape(proxy, proxy.pose)) return;
  proxy.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *proxy.object;
  object.setCollisionShape(proxy.shape.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // A collider with a body moves with it, and the kinematic flag tells Bullet that its poses come
  // from outside the simulation.
  flags |= proxy.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still found and reported, but the solver does not act on them.
  if (proxy.collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.setActivationState(DISABLE_DEACTIVATION);
  object.setUserPointer(&proxy);
  object.setUserIndex(kColliderObject);
  // The centre is scaled before it is turned, as in the object's own space: centre (1, 0, 0) at
  // scale 2 without rotation lies 2 along x from the object.
  const Vector3 offset = proxy.pose.rotation * Vector3::Scale(proxy.collider->Center(), proxy.pose.scale);
  object.setWorldTransform(ToBullet(proxy.pose.position + offset, proxy.pose.rotation));
  object.setInterpolationWorldTransform(object.getWorldTransform());
  AddToWorld(object, false);
  proxy.inWorld = true;
}

void PhysicsScene::BuildBody(BodyProxy& body) {
  TearDown(body);
  const Rigidbody& rigidbody = *body.body;
  const WorldPose pose = rigidbody.GetTransform().Pose();
  body.position = pose.position;
  body.rotation = pose.rotation;
  const btTransform bodyPose = ToBullet(pose.position, pose.rotation);
  // Turns world poses into poses within the body. The body's pose carries no scale, as the scale
  // is already in the child shapes and offsets.
  const btTransform toBody = bodyPose.inverse();

  body.compound = std::make_unique<btCompoundShape>();
  btVector3 inertia(0, 0, 0);
  for (ColliderProxy* proxy : CollidersOf(body)) {
    // Triggers keep objects of their own, so that they do not add to the body's shape or inertia.
    if (proxy->collider->IsTrigger() || !proxy->collider->HasShape()) continue;
    if (proxy->collider->ShapeKind() == ColliderShapeKind::Mesh) {
      LogWarning("'" + proxy->collider->GetGameObject().Name() +
                 "': a mesh collider cannot move with a dynamic body; it is left out");
      continue;
    }
    proxy->pose = proxy->collider->GetTransform().Pose();
    // Remembered so that Sync can notice when the object changes layer later.
    proxy->layer = proxy->collider->GetGameObject().Layer();
    if (!BuildShape(*proxy, proxy->pose)) continue;
    const Vector3 center = Vector3::Scale(proxy->collider->Center(), proxy->pose.scale);
    // On the body's own object, exactly at its centre offset: no rounding from composing poses.
    const bool own = &proxy->collider->GetGameObject() == &rigidbody.GetGameObject();
    const btTransform child =
        own ? btTransform(btQuaternion::getIdentity(), platform::ToBullet(center))
            : toBody * ToBullet(proxy->pose.position + proxy->pose.rotation * center, proxy->pose.rotation);
    // Taken before the child is added, so it is the index the child will get. The solid goes into
    // solids at the same position, and ProxyOf relies on the two lists agreeing.
    proxy->childIndex = body.compound->getNumChildShapes();
    body.compound->addChildShape(child, proxy->shape.get());
    body.solids.push_back(proxy);
  }
  const float mass = rigidbody.Mass();
  // One shape at the body's centre is the body's shape itself: its own inertia, exact for a ball,
  // and the convex shape that Bullet's continuous detection needs.
  const bool single = body.solids.size() == 1 &&
                      &body.solids[0]->collider->GetGameObject() == &rigidbody.GetGameObject() &&
                      body.solids[0]->collider->Center() == Vector3::Zero();
  btCollisionShape* shape = body.compound.get();
  if (single) {
    shape = body.solids[0]->shape.get();
    // The shape belongs to the collider's proxy, so it outlives the compound; ChildPose takes the
    // missing compound as the sign of this case.
    body.compound.reset();
    shape->calculateLocalInertia(mass, inertia);
  } else if (!body.solids.empty()) {
    body.compound->calculateLocalInertia(mass, inertia);
  } else {
    // Without a shape: as a ball of unit diameter.
    inertia = btVector3(1, 1, 1) * (0.1f * mass);
  }
  // With no solids the shape is the empty compound: the body moves but touches nothing, and its
  // inertia is 2/5 x mass x 0.5 squared, which is 0.1 x mass. There is no motion state, as poses
  // are set and read directly.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  body.rigid = std::make_unique<btRigidBody>(info);
  btRigidBody& rigid = *body.rigid;
  rigid.setWorldTransform(bodyPose);
  rigid.setInterpolationWorldTransform(bodyPose);
  rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // Must be set before the body is added, or Bullet would give it the world's gravity; ApplyForces
  // sets gravity for each body.
  rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bodies are kept from falling asleep, so that forces and velocities set by a component always
  // take effect.
  rigid.setActivationState(DISABLE_DEACTIVATION);
  rigid.setUserPointer(&body);
  rigid.setUserIndex(kBodyObject);
  // Bullet sweeps a body only when it moves further in a step than the threshold. A ball of radius
  // 0.5 has a smallest half extent of 0.5, so the threshold is 0.25 and the swept sphere has
  // radius 0.45, a little inside the shape.
  if (rigidbody.CollisionDetection() == CollisionDetectionMode::Continuous && !body.solids.empty()) {
    btVector3 lowest, highest;
    shape->getAabb(btTransform::getIdentity(), lowest, highest);
    const btVector3 extent = highest - lowest;
    const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()}) * 0.5f;
    rigid.setCcdMotionThreshold(smallest * 0.5f);
    rigid.setCcdSweptSphereRadius(smallest * 0.9f);
  }
  AddToWorld(rigid, true);
}

void PhysicsScene::TakePose(ColliderProxy& proxy) {
  const WorldPose pose = proxy.collider->GetTransform().Pose();
  // Sync looks at the dirty marks after it has taken the poses, so this collider is rebuilt within
  // the same Sync.
  if (pose.scale != proxy.pose.scale || proxy.collider->GetGameObject().Layer() != proxy.layer) {
    // The shape is sized, and its pairs filtered, as the object is now.
    Changed(*proxy.collider);
    return;
  }
  if (SamePose(pose, proxy.pose)) return;
  proxy.pose = pose;
  const Vector3 offset = pose.rotation * Vector3::Scale(proxy.collider->Center(), pose.scale);
  const btTransform moved = ToBullet(pose.position + offset, pose.rotation);
  proxy.object->setWorldTransform(moved);
  proxy.object->setInterpolationWorldTransform(moved);
  // Refreshes the bounding box now, so the pair search does not look for the object in its old
  // place.
  dynamics_.updateSingleAabb(proxy.object.get());
}

void PhysicsScene::TakePose(BodyProxy& body) {
  const Transform& transform = body.body->GetTransform();
  const WorldPose pose = transform.Pose();
  // Compares with the pose this scene last took or wrote, so a body that only the simulation has
  // moved is left alone.
  if (pose.position == body.position && pose.rotation == body.rotation) return;
  // Someone moved the body: it goes there at once.
  body.position = pose.position;
  body.rotation = pose.rotation;
  const btTransform moved = ToBullet(pose.position, pose.rotation);
  body.rigid->setWorldTransform(moved);
  body.rigid->setInterpolationWorldTransform(moved);
  dynamics_.updateSingleAabb(body.rigid.get());
}

// Brings the Bullet world up to date in a fixed order: attachments, poses, the teardown of dirty
// bodies, the colliders' own objects, the bodies' shapes, and last the poses of bodies that were
// moved.
void PhysicsScene::Sync() {
  ResolveAttachments();
  for (auto& proxy : colliders_) {
    if (!proxy) continue;
    if (proxy->object) {
      TakePose(*proxy);
    } else if (proxy->childIndex >= 0 && proxy->collider->GetGameObject().Layer() != proxy->layer) {
      Changed(*proxy->collider);
    }
  }
  if (structureDirty_) {
    structureDirty_ = false;
    for (auto& proxy : colliders_) {
      // A changed collider may be part of its body's shape, so the body is rebuilt with it.
      if (proxy && proxy->dirty && proxy->body) proxy->body->dirty = true;
    }
    // All dirty bodies come down before one shape is replaced, as a compound still points to the
    // old shapes.
    for (auto& body : bodies_) {
      if (body->dirty) TearDown(*body);
    }
    for (auto& proxy : colliders_) {
      // Colliders of a dirty body are redone too, since the body may have turned from kinematic to
      // dynamic or back, which decides who holds the shape.
      if (!proxy || !(proxy->dirty || (proxy->body && proxy->body->dirty))) continue;
      proxy->dirty = false;
      // A dynamic body's solids become part of its own shape below.
      if (IsDynamic(proxy->body) && !proxy->collider->IsTrigger() &&
          proxy->collider->ShapeKind() != ColliderShapeKind::Mesh) {
        TearDown(*proxy);
        continue;
      }
      BuildOwnObject(*proxy);
    }
    for (auto& body : bodies_) {
      if (!body->dirty) continue;
      body->dirty = false;
      // A kinematic body gets no Bullet body; its colliders' own objects stand for it.
      if (IsDynamic(body.get())) BuildBody(*body);
    }
  }
  for (auto& body : bodies_) {
    if (body->rigid) TakePose(*body);
  }
}

// ---------------------------------------------------------------------------------------------
// Pair rules

ColliderProxy* PhysicsScene::ProxyOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  // The index is ignored here: on a mesh it counts triangles, not colliders.
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  // A body with a single shape reports no child index, and the first solid is then the right one.
  const bool inRange = childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->solids.size();
  return body->solids[inRange ? static_cast<std::size_t>(childIndex) : 0];
}

bool PhysicsScene::ShouldMeet(const ColliderProxy& a, const ColliderProxy& b) const {
  // Colliders of the same body never meet, its triggers included.
  if (a.body && a.body == b.body) return false;
  if (!world_.LayersCollide(a.layer, b.layer)) return false;
  // A trigger needs a body on at least one side, and a kinematic one is enough; two static
  // colliders never report an overlap.
  if (a.collider->IsTrigger() || b.collider->IsTrigger()) return a.body || b.body;
  // Solid contact needs a dynamic body, as neither a static nor a kinematic collider can be
  // pushed.
  return IsDynamic(a.body) || IsDynamic(b.body);
}

bool PhysicsScene::ShouldMeet(const btCollisionObject* a, const btCollisionObject* b) const {
  // A dynamic body stands for all its solids: it meets what any of them would meet.
  return AnyCollider(a, [&](const ColliderProxy& first) {
    return AnyCollider(b, [&](const ColliderProxy& second) { return ShouldMeet(first, second); });
  });
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsScene::ApplyForces(BodyProxy& proxy, float step) {
  Rigidbody& body = *proxy.body;
  btRigidBody& rigid = *proxy.rigid;
  // Velocities are set from the component before each step, so a value assigned in between takes
  // effect and a rebuilt body keeps its motion.
  rigid.setLinearVelocity(platform::ToBullet(body.velocity_));
  // A velocity change counts in full, an acceleration only for the length of the step: 10 over
  // 0.02 seconds adds 0.2.
  rigid.setAngularVelocity(platform::ToBullet(body.angularVelocity_ + body.angularVelocityChange_ +
                                              body.angularAcceleration_ * step));
  rigid.applyCentralImpulse(platform::ToBullet(body.impulse_));
  rigid.applyTorqueImpulse(platform::ToBullet(body.angularImpulse_));
  rigid.applyCentralForce(platform::ToBullet(body.force_));
  rigid.applyTorque(platform::ToBullet(body.torque_));
  // Cleared once handed over, so whatever was added acts in one step only.
  body.force_ = body.impulse_ = body.torque_ = Vector3::Zero();
  body.angularAcceleration_ = body.angularImpulse_ = body.angularVelocityChange_ = Vector3::Zero();
  rigid.setGravity(body.UseGravity() ? platform::ToBullet(world_.Gravity()) : btVector3(0, 0, 0));
  // Bullet scales velocity by (1 - d)^step; this d makes that 1 - drag x step.
  auto damping = [step](float drag) {
    // The step must be above zero. Drag 2 at a step of 0.02 keeps 0.96 of the velocity, and d is 1
    // - 0.96^50, about 0.87. When drag x step reaches 1, nothing is kept and the body stops rather
    // than turning round.
    const float kept = std::max(0.0f, 1.0f - drag * step);
    return 1.0f - std::pow(kept, 1.0f / step);
  };
  rigid.setDamping(damping(body.Drag()), damping(body.AngularDrag()));
  // Taken after the impulses and before the solver runs: contacts report the speed of the
  // approach, not what was left after the impact.
  proxy.velocityBefore = FromBullet(rigid.getLinearVelocity());
  proxy.before = rigid.getWorldTransform();
}

void PhysicsScene::WriteBack(BodyProxy& proxy) {
  Rigidbody& body = *proxy.body;
  const btRigidBody& rigid = *proxy.rigid;
  const btTransform& pose = rigid.getWorldTransform();
  proxy.position = FromBullet(pose.getOrigin());
  proxy.rotation = FromBullet(pose.getRotation());
  body.GetTransform().SetPositionAndRotation(proxy.position, proxy.rotation);
  // Read back, so that the next step sees no move of its own writing as a teleport.
  const WorldPose written = body.GetTransform().Pose();
  // The transform may not give back exactly what was set, for instance below a scaled or turned
  // parent, and TakePose compares exactly.
  proxy.position = written.position;
  proxy.rotation = written.rotation;
  body.velocity_ = FromBullet(rigid.getLinearVelocity());
  body.angularVelocity_ = FromBullet(rigid.getAngularVelocity());
}

namespace {

// Every trigger a moving shape crossed, not only the nearest; those it already touches are known.
template <class Touching>
struct CrossedTriggers : btCollisionWorld::ConvexResultCallback {
  CrossedTriggers(PhysicsScene& scene, ColliderProxy& mover, Touching touching)
      : scene_(scene), mover_(mover), touching_(touching) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Triggers always have an object of their own, so bodies can be skipped; this also makes the
    // cast of the hit object below valid.
    if (object->getUserIndex() != kColliderObject) return false;
    const auto* other = static_cast<const ColliderProxy*>(object->getUserPointer());
    return other->collider->IsTrigger() && scene_.ShouldMeet(mover_, *other) && !touching_(*other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    // One trigger may be reported more than once, as a mesh can be by several triangles; AddPoint
    // merges them into one pair.
    crossed.push_back(static_cast<ColliderProxy*>(result.m_hitCollisionObject->getUserPointer()));
    // Returning the unchanged fraction keeps the sweep at full length, where a smaller one would
    // hide triggers further along.
    return m_closestHitFraction;
  }

  std::vector<ColliderProxy*> crossed;

 private:
  PhysicsScene& scene_;
  ColliderProxy& mover_;
  Touching touching_;
};

}  // namespace

void PhysicsScene::Step(float step) {
  Sync();
  for (auto& body : bodies_) {
    if (body->rigid) ApplyForces(*body, step);
  }
  // One step of exactly this length: the engine already keeps the fixed step.
  dynamics_.stepSimulation(step, 0, step);
  // Poses are written before contacts are handled, so listeners see the objects where the step
  // left them.
  for (auto& body : bodies_) {
    if (body->rigid) WriteBack(*body);
  }

  // Must precede the sweeps below, which ask Touching about the pairs collected here.
  contacts_->Collect(*this, dispatcher_);
  // A fast body may have crossed a thin trigger between two steps without ever overlapping it:
  // possible only when it moved further than its own size.
  for (auto& body : bodies_) {
    if (!body->rigid || body->body->CollisionDetection() != CollisionDetectionMode::Continuous) continue;
    const btTransform& after = body->rigid->getWorldTransform();
    const btScalar moved = (after.getOrigin() - body->before.getOrigin()).length();
    for (ColliderProxy* solid : body->solids) {
      auto* convex = dynamic_cast<btConvexShape*>(solid->shape.get());
      btVector3 lowest, highest;
      solid->shape->getAabb(btTransform::getIdentity(), lowest, highest);
      const btVector3 size = highest - lowest;
      // The move is that of the body's origin, held against the solid's smallest extent: a ball of
      // diameter 1 is swept only after moving more than 1 in a step.
      if (!convex || moved <= std::min({size.x(), size.y(), size.z()})) continue;
      const btTransform child = ChildPose(*body, *solid);
      auto touching = [this, solid](const ColliderProxy& trigger) {
        return contacts_->Touching(*solid, trigger);
      };
      CrossedTriggers<decltype(touching)> crossed(*this, *solid, touching);
      // Start and end are the solid's poses in the world, from the body's pose before and after
      // the step and the solid's place in it.
      dynamics_.convexSweepTest(convex, body->before * child, after * child, crossed);
      for (ColliderProxy* trigger : crossed.crossed) contacts_->AddTriggerCrossing(solid, trigger);
    }
  }

  std::vector<PendingContact>& pending = pending_;
  pending.clear();
  contacts_->Compare(colliders_, [&](const Contacts::Touch& touch, Contacts::Phase phase) {
    PendingContact event{
        phase, touch.trigger, Handle<Collider>(touch.a->collider), Handle<Collider>(touch.b->collider), {},
        {}};
    // Trigger events pass on only the other collider, so their two Collision records stay empty.
    if (!touch.trigger) {
      auto side = [&](const ColliderProxy& other, const ColliderProxy& self, bool flip) {
        Collision collision;
        collision.collider = other.collider;
        collision.rigidbody = other.body ? other.body->body : nullptr;
        collision.gameObject = &other.collider->GetGameObject();
        // Only dynamic bodies have a recorded velocity; static and kinematic sides count as at
        // rest.
        const Vector3 otherVelocity = IsDynamic(other.body) ? other.body->velocityBefore : Vector3::Zero();
        const Vector3 selfVelocity = IsDynamic(self.body) ? self.body->velocityBefore : Vector3::Zero();
        // The other's velocity as seen from this side: a body at (3, 0, 0) that hits a wall sees
        // (-3, 0, 0), and the wall sees (3, 0, 0).
        collision.relativeVelocity = otherVelocity - selfVelocity;
        // At an exit the pair comes from the step before, and its points no longer hold.
        if (phase != Contacts::Phase::Exit) {
          collision.contactCount = touch.pointCount;
          for (int i = 0; i < touch.pointCount; ++i) {
            ContactPoint point = touch.points[static_cast<std::size_t>(i)];
            // Stored normals point towards a, so they are turned for b: each listener gets a
            // normal pointing towards its own side.
            if (flip) point.normal = -point.normal;
            collision.contacts[static_cast<std::size_t>(i)] = point;
          }
        }
        return collision;
      };
      event.seenByA = side(*touch.b, *touch.a, false);
      event.seenByB = side(*touch.a, *touch.b, true);
    }
    pending.push_back(event);
  });

  // Delivered from handles taken before the first handler runs, so nothing a handler does can
  // drop or break another event of this step.
  auto deliver = [](Collider& self, Collider& other, const PendingContact& event, const Collision& seen) {
    // Tells the collider's object and then its body's object. When both are the same object the
    // second target stays null, so that no component hears an event twice.
    GameObject* targets[2] = {&self.GetGameObject(), nullptr};
    if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != targets[0]) {
      targets[1] = &body->GetGameObject();
    }
    for (GameObject* target : targets) {
      if (!target) continue;
      // Goes by index and asks for the count each time, as a handler may add or remove components
      // of the object it runs on.
      for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        Component* component = target->ComponentAt(i);
        if (!component || !component->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<ContactListener*>(component);
        if (!listener) continue;
        switch (event.phase) {
          case Contacts::Phase::Enter:
            event.trigger ? listener->OnTriggerEnter(other) : listener->OnCollisionEnter(seen);
            break;
          case Contacts::Phase::Stay:
            event.trigger ? listener->OnTriggerStay(other) : listener->OnCollisionStay(seen);
            break;
          case Contacts::Phase::Exit:
            event.trigger ? listener->OnTriggerExit(other) : listener->OnCollisionExit(seen);
            break;
        }
      }
    }
  };
  for (const PendingContact& event : pending) {
    // A collider destroyed by an earlier handler comes back as null, and the event is dropped for
    // both sides.
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) continue;
    deliver(*a, *b, event, event.seenByA);
    deliver(*b, *a, event, event.seenByB);
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

RaycastHit PhysicsScene::HitOf(const ColliderProxy& proxy, const Vector3& point, const Vector3& normal,
                               float distance) const {
  RaycastHit hit;
  hit.collider = proxy.collider;
  hit.rigidbody = proxy.body ? proxy.body->body : nullptr;
  hit.gameObject = &proxy.collider->GetGameObject();
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  return hit;
}

namespace {

bool Admits(const ColliderProxy* proxy, std::uint32_t mask, bool triggers) {
  // The mask has one bit for each layer: layer 3 is taken when the bit of value 8 is set. A null
  // proxy is never taken.
  return proxy && (mask >> proxy->layer & 1u) != 0 && (triggers || !proxy->collider->IsTrigger());
}

// Any child of the object that the query would take, so that Bullet goes on to test it.
bool AnyAdmitted(const btCollisionObject* object, std::uint32_t mask, bool triggers) {
  return AnyCollider(object, [&](const ColliderProxy& proxy) { return Admits(&proxy, mask, triggers); });
}

// Finds the nearest admitted hit. A body passes needsCollision if any one of its solids would do,
// so addSingleResult has to check the solid that was really hit.
struct NearestRay : btCollisionWorld::RayResultCallback {
  NearestRay(const PhysicsScene& scene, std::uint32_t mask, bool triggers)
      : scene_(scene), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return AnyAdmitted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound, Bullet puts the child's number in the triangle index; without shape
    // information -1 stands for the whole object.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* proxy = scene_.ProxyOf(result.m_collisionObject, child);
    // A refused hit leaves the fraction as it is, so the ray goes on to what lies behind.
    if (!Admits(proxy, mask_, triggers_) || result.m_hitFraction >= m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit = proxy;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  ColliderProxy* hit = nullptr;
  btVector3 normal;

 private:
  const PhysicsScene& scene_;
  std::uint32_t mask_;
  bool triggers_;
};

// The same search for a moving convex shape, which can also leave out every collider of one body,
// so that a body swept from its own place does not hit itself.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
  NearestSweep(const PhysicsScene& scene, std::uint32_t mask, bool triggers, const BodyProxy* self)
      : scene_(scene), mask_(mask), triggers_(triggers), self_(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Any solid will do to name the body, as all of them share it; hence child 0.
    return AnyAdmitted(object, mask_, triggers_) && !Own(scene_.ProxyOf(object, 0));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* proxy = scene_.ProxyOf(result.m_hitCollisionObject, child);
    if (!Admits(proxy, mask_, triggers_) || Own(proxy) || result.m_hitFraction >= m_closestHitFraction) {
      return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    hit = proxy;
    // Despite its name, Bullet gives this point in world space.
    point = result.m_hitPointLocal;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  ColliderProxy* hit = nullptr;
  btVector3 point, normal;

 private:
  bool Own(const ColliderProxy* proxy) const { return self_ && proxy && proxy->body == self_; }

  const PhysicsScene& scene_;
  std::uint32_t mask_;
  bool triggers_;
  const BodyProxy* self_;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const PhysicsScene& scene, std::uint32_t mask, bool triggers)
      : scene_(scene), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return AnyAdmitted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* other, int, int index) override {
    // Bullet also reports points that are close but apart; only touching or overlapping ones
    // count.
    if (point.getDistance() > 0) return 0;
    ColliderProxy* proxy = scene_.ProxyOf(other->getCollisionObject(), index);
    // A collider can give several points but is listed once.
    if (Admits(proxy, mask_, triggers_) &&
        std::find(found.begin(), found.end(), proxy->collider) == found.end()) {
      found.push_back(proxy->collider);
    }
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const PhysicsScene& scene_;
  std::uint32_t mask_;
  bool triggers_;
};

bool UsableRay(const Ray& ray, float maxDistance) {
  // Infinity is allowed, since Reach cuts it to a finite length; zero, negative and NaN distances
  // are not, nor is a ray without direction.
  return ray.direction.SqrMagnitude() > 0.0f && maxDistance > 0.0f && !std::isnan(maxDistance);
}

// Bullet wants a finite segment; "unlimited" reaches well past any scene.
float Reach(float maxDistance) { return std::min(maxDistance, 1.0e6f); }

}  // namespace

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, std::uint32_t mask,
                                                bool triggers) {
  if (!UsableRay(ray, maxDistance)) return std::nullopt;
  Sync();
  // Bullet works out bounding boxes before it moves the bodies in a step, so they are refreshed
  // here or the ray could miss a body that has just moved.
  dynamics_.updateAabbs();
  const float reach = Reach(maxDistance);
  const btVector3 from = platform::ToBullet(ray.origin);
  const btVector3 to = platform::ToBullet(ray.GetPoint(reach));
  NearestRay nearest(*this, mask, triggers);
  dynamics_.rayTest(from, to, nearest);
  if (!nearest.hit) return std::nullopt;
  // The fraction is a share of the whole segment: 0.25 of a reach of 100 is a distance of 25.
  const float distance = nearest.m_closestHitFraction * reach;
  return HitOf(*nearest.hit, ray.GetPoint(distance), FromBullet(nearest.normal.normalized()), distance);
}

std::optional<RaycastHit> PhysicsScene::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                   std::uint32_t mask, bool triggers) {
  // Written as a negated comparison so that NaN is refused too.
  if (!UsableRay(ray, maxDistance) || !(radius > 0.0f) || !std::isfinite(radius)) return std::nullopt;
  Sync();
  dynamics_.updateAabbs();
  const float reach = Reach(maxDistance);
  btSphereShape sphere(radius);
  NearestSweep nearest(*this, mask, triggers, nullptr);
  const btTransform from(btQuaternion::getIdentity(), platform::ToBullet(ray.origin));
  const btTransform to(btQuaternion::getIdentity(), platform::ToBullet(ray.GetPoint(reach)));
  dynamics_.convexSweepTest(&sphere, from, to, nearest);
  if (!nearest.hit) return std::nullopt;
  // The point is where the surfaces touch, while the distance is how far the sphere's centre
  // travelled to get there.
  return HitOf(*nearest.hit, FromBullet(nearest.point), FromBullet(nearest.normal.normalized()),
               nearest.m_closestHitFraction * reach);
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vector3& center, float radius, std::uint32_t mask,
                                                   bool triggers) {
  // A radius of zero is allowed here, unlike in SphereCast, and asks about a single point.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  Sync();
  dynamics_.updateAabbs();
  btSphereShape sphere(radius);
  // The probe is never added to the world: it exists only for this test and causes no contact
  // events.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), platform::ToBullet(center)));
  Overlaps overlaps(*this, mask, triggers);
  dynamics_.contactTest(&probe, overlaps);
  return overlaps.found;
}

std::optional<RaycastHit> PhysicsScene::SweepTest(const Rigidbody& body, const Vector3& direction,
                                                  float distance) {
  const Vector3 unit = direction.Normalized();
  // An infinite distance is refused here and not shortened, unlike that of a ray.
  if (unit.SqrMagnitude() == 0.0f || !(distance > 0.0f) || !std::isfinite(distance)) return std::nullopt;
  Sync();
  dynamics_.updateAabbs();
  BodyProxy* proxy = body.proxy_;
  if (!proxy) return std::nullopt;
  std::optional<RaycastHit> nearest;
  // Takes all of the body's colliders and not its solids, because a kinematic body has no solids
  // listed; each collider is swept on its own.
  for (ColliderProxy* collider : CollidersOf(*proxy)) {
    if (collider->collider->IsTrigger() || !collider->shape) continue;
    auto* convex = dynamic_cast<btConvexShape*>(collider->shape.get());
    // Bullet can sweep only convex shapes, so a mesh takes no part.
    if (!convex) continue;
    const btTransform from = proxy->rigid ? proxy->rigid->getWorldTransform() * ChildPose(*proxy, *collider)
                                          : collider->object->getWorldTransform();
    // The shape keeps its rotation and only moves along the direction.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + platform::ToBullet(unit * distance));
    NearestSweep sweep(*this, kAllLayers, false, proxy);
    dynamics_.convexSweepTest(convex, from, to, sweep);
    const float at = sweep.m_closestHitFraction * distance;
    // Each sweep covers the same distance, so the shortest result is where the body as a whole
    // would first be stopped.
    if (sweep.hit && (!nearest || at < nearest->distance)) {
      nearest = HitOf(*sweep.hit, FromBullet(sweep.point), FromBullet(sweep.normal.normalized()), at);
    }
  }
  return nearest;
}

}  // namespace platform
