#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Collision groups: static geometry never pairs with static geometry (zones over roads would
// flood the pair list), and kinematic bodies never pair with static solids: nothing pushes
// either of them, so those tests would only cost narrow phase. Kinematic bodies still meet
// zones, dynamic bodies and each other. What only blocks the view pairs with nothing and is
// seen only by rays in the view-ray group.
constexpr int kBodyGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kZoneGroup = 4;
constexpr int kKinematicGroup = 8;
constexpr int kViewBlockerGroup = 16;
constexpr int kViewRayGroup = 32;
constexpr int kBodyMask = -1;
constexpr int kStaticMask = -1 ^ kStaticGroup ^ kZoneGroup ^ kKinematicGroup;
constexpr int kZoneMask = -1 ^ kStaticGroup ^ kZoneGroup;
constexpr int kKinematicMask = -1 ^ kStaticGroup;

// What a Bullet object's user pointer designates.
enum UserKind { kColliderObject = 1, kBodyObject = 2 };

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
btTransform Pose(Vec3 p, Quat q) {
  return btTransform(ToBt(q), ToBt(p));
}

Vec3 WorldScale(const GameObject& o) {
  Vec3 s = o.transform().localScale();
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    Vec3 ps = p->transform().localScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Vec3 Scaled(Vec3 v, Vec3 s) {
  return {v.x * s.x, v.y * s.y, v.z * s.z};
}

bool Near(Vec3 a, Vec3 b) {
  return Distance(a, b) < 1e-5f;
}
bool Near(Quat a, Quat b) {
  return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-7f;
}

// The world pose of a collider's own volume.
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.gameObject().transform();
  Vec3 offset = Scaled(c.center, WorldScale(c.gameObject()));
  return Pose(t.position() + t.rotation() * offset, t.rotation());
}

bool Active(const Collider& c) {
  return c.alive() && c.gameObject().activeInHierarchy() && !c.gameObject().removed();
}

// Every component that hears about `self`: its object's, then its body's object's.
// Plain pointers: a component removed by a handler only expires until the frame's end, so
// asking it whether it is alive is as safe as a handle, and costs no reference count.
void Listeners(Collider& self, std::vector<Component*>& out) {
  out.clear();
  auto add = [&](GameObject& o) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    for (const auto& c : o.components()) out.push_back(c.get());
  };
  add(self.gameObject());
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
    add(rb->gameObject());
}

Collision Describe(Collider& other, Vec3 point, Vec3 normal, Vec3 relativeVelocity) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
  c.point = point;
  c.normal = normal;
  c.relativeVelocity = relativeVelocity;
  return c;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool triggers, bool forView)
      : ClosestRayResultCallback(from, to), hitTriggers(triggers) {
    if (forView) m_collisionFilterGroup |= kViewRayGroup;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  bool hitTriggers;
  int part = -1;
};

// Bullet's pools hold 4,096 contact manifolds and as many pair algorithms (4.4 MB kept for the
// whole run); a level's autoplay has at most a handful in use at once. Past the pool, Bullet
// allocates more as they are needed.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int part) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
  for (const Handle<Collider>& h : rb->Parts())
    if (h && h->ChildIndex() == part) return h.get();
  return nullptr;
}

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld(Engine& /*engine*/)
    : bullet_(std::make_unique<Bullet>()), world_(&bullet_->world) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Static geometry is refreshed when it moves, not every tick (levels hold a lot of it).
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
  return FromBt(world_->getGravity());
}

void PhysicsWorld::SetGravity(Vec3 g) {
  world_->setGravity(ToBt(g));
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           bool hitTriggers, bool forView) const {
  Vec3 dir = direction.Normalized();
  if (dir.Length() == 0 || maxDistance <= 0) return false;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  RayCallback cb(from, to, hitTriggers, forView);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit.collider = ColliderOf(cb.m_collisionObject, cb.part);
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
  hit.distance = Distance(origin, hit.point);
  return true;
}

// ---- Membership ----

void PhysicsWorld::Add(Collider& c) {
  if (c.inWorld_) return;
  c.shape_ = c.CreateShape(WorldScale(c.gameObject()));
  if (!c.shape_) return;  // nothing to collide with (an empty mesh)
  Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
  const bool isMesh = dynamic_cast<MeshCollider*>(&c) != nullptr;
  if (rb && isMesh && !c.isTrigger) {
    Log::Warning("Mesh collider on '" + c.gameObject().name() +
                 "' cannot move with a rigidbody; it stays where it is");
    rb = nullptr;
  }
  c.inWorld_ = true;
  c.body_ = rb;
  if (rb && !c.isTrigger) {
    rb->Attach(c);
    return;
  }
  c.object_ = std::make_unique<btCollisionObject>();
  c.object_->setCollisionShape(c.shape_.get());
  c.object_->setUserPointer(&c);
  c.object_->setUserIndex(kColliderObject);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object_->setCollisionFlags(flags);
  // Riding on a body it stays awake with it; static, it sleeps until moved.
  c.object_->setActivationState(rb ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.object_->setWorldTransform(ColliderPose(c));
  c.syncedPosition_ = c.transform().position();
  c.syncedRotation_ = c.transform().rotation();
  c.checkedChanges_ = c.transform().changes();
  if (rb)
    world_->addCollisionObject(c.object_.get(), kBodyGroup, kBodyMask);
  else if (c.isTrigger)
    world_->addCollisionObject(c.object_.get(), kZoneGroup, kZoneMask);
  else if (c.blocksViewOnly)
    world_->addCollisionObject(c.object_.get(), kViewBlockerGroup, kViewRayGroup);
  else
    world_->addCollisionObject(c.object_.get(), kStaticGroup, kStaticMask);
  colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (!c.inWorld_) return;
  c.inWorld_ = false;
  if (c.object_) {
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    std::erase(colliders_, &c);
  } else if (Rigidbody* rb = c.body_.get()) {
    rb->Detach(c);
  }
  c.body_.reset();
  c.shape_.reset();
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.inWorld_) return;
  rb.inWorld_ = true;
  bodies_.push_back(&rb);
  rb.partsChanged_ = true;
  RebuildBody(rb);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (!rb.inWorld_) return;
  rb.inWorld_ = false;
  if (rb.body_->isInWorld()) world_->removeRigidBody(rb.body_.get());
  std::erase(bodies_, &rb);
}

// Gathers the body's solid colliders into a fresh compound around its centre of mass, sets
// mass and kinematic state, and puts it (back) into the world.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  // A new shape keeps the body moving; freezing or releasing starts it from rest.
  const bool keepMotion = body.isInWorld() && rb.isKinematic == rb.kinematicApplied_;
  const btVector3 linear = keepMotion ? body.getLinearVelocity() : btVector3(0, 0, 0);
  const btVector3 angular = keepMotion ? body.getAngularVelocity() : btVector3(0, 0, 0);
  if (body.isInWorld()) world_->removeRigidBody(&body);
  rb.partsChanged_ = false;
  std::erase_if(rb.parts_, [](const Handle<Collider>& h) { return !h; });

  const Transform& root = rb.transform();
  const Quat rootInv = root.rotation().Inverse();
  auto compound = std::make_unique<btCompoundShape>();
  int index = 0;
  for (Handle<Collider>& part : rb.parts_) {
    Collider& c = *part;
    const Transform& t = c.transform();
    Vec3 offset = Scaled(c.center, WorldScale(c.gameObject()));
    Vec3 localPos = rootInv * (t.position() + t.rotation() * offset - root.position());
    Quat localRot = rootInv * t.rotation();
    compound->addChildShape(Pose(localPos - rb.centerOfMass, localRot), c.shape_.get());
    c.childIndex_ = index++;
  }
  body.setCollisionShape(compound.get());
  rb.compound_ = std::move(compound);

  rb.kinematicApplied_ = rb.isKinematic;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags);
    btVector3 inertia(1, 1, 1);
    if (index > 0) rb.compound_->calculateLocalInertia(rb.mass, inertia);
    body.setMassProps(rb.mass, inertia);
  }
  body.updateInertiaTensor();
  body.setLinearVelocity(rb.isKinematic ? btVector3(0, 0, 0) : linear);
  body.setAngularVelocity(rb.isKinematic ? btVector3(0, 0, 0) : angular);
  body.setDamping(rb.drag, rb.angularDrag);
  body.setFriction(rb.friction);
  body.setRestitution(rb.restitution);
  body.setUserIndex(kBodyObject);
  btTransform pose = Pose(root.position() + root.rotation() * rb.centerOfMass, root.rotation());
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  rb.writtenPosition_ = root.position();
  rb.writtenRotation_ = root.rotation();
  // A body without a solid collider has nothing to collide with; it waits outside the world.
  if (index == 0) return;
  if (rb.isKinematic)
    world_->addRigidBody(&body, kKinematicGroup, kKinematicMask);
  else
    world_->addRigidBody(&body, kBodyGroup, kBodyMask);
  if (!rb.useGravity) body.setGravity(btVector3(0, 0, 0));
  body.setActivationState(DISABLE_DEACTIVATION);
}

// ---- Stepping ----

void PhysicsWorld::SyncIn() {
  for (Rigidbody* rb : bodies_) {
    if (rb->partsChanged_ || rb->isKinematic != rb->kinematicApplied_) {
      RebuildBody(*rb);
      continue;
    }
    const Transform& t = rb->transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (!rb->isKinematic && Near(p, rb->writtenPosition_) && Near(q, rb->writtenRotation_))
      continue;
    // Kinematic bodies follow their objects; a dynamic one was moved by game code: teleport.
    btTransform pose = Pose(p + q * rb->centerOfMass, q);
    rb->body_->setWorldTransform(pose);
    rb->body_->setInterpolationWorldTransform(pose);
    rb->writtenPosition_ = p;
    rb->writtenRotation_ = q;
  }
  std::vector<Collider*> rehomed;
  for (Collider* c : colliders_) {
    // Most of a level never moves: an unchanged count is an unchanged pose.
    const Transform& t = c->transform();
    if (t.changes() == c->checkedChanges_) continue;
    c->checkedChanges_ = t.changes();
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (Near(p, c->syncedPosition_) && Near(q, c->syncedRotation_)) continue;
    // A collider that moved may have been attached under a body (a passenger boarding).
    if (c->gameObject().GetComponentInParent<Rigidbody>() != c->attachedRigidbody()) {
      rehomed.push_back(c);
      continue;
    }
    c->object_->setWorldTransform(ColliderPose(*c));
    world_->updateSingleAabb(c->object_.get());
    c->syncedPosition_ = p;
    c->syncedRotation_ = q;
  }
  for (Collider* c : rehomed) {
    Remove(*c);
    Add(*c);
  }
  for (Rigidbody* rb : bodies_)
    if (rb->partsChanged_) RebuildBody(*rb);
}

void PhysicsWorld::SyncOut() {
  for (Rigidbody* rb : bodies_) {
    if (rb->isKinematic || !rb->body_->isInWorld()) continue;
    const btTransform& pose = rb->body_->getWorldTransform();
    Quat q = FromBt(pose.getRotation()).Normalized();
    Vec3 p = FromBt(pose.getOrigin()) - q * rb->centerOfMass;
    Transform& t = rb->transform();
    t.SetPosition(p);
    t.SetRotation(q);
    rb->writtenPosition_ = t.position();
    rb->writtenRotation_ = t.rotation();
  }
}

void PhysicsWorld::PhysicsStep(float fixedDelta) {
  SyncIn();
  world_->stepSimulation(fixedDelta, 0, fixedDelta);
  SyncOut();
  CollectPairs();
  DiffPairs();
}

void PhysicsWorld::CollectPairs() {
  now_.clear();
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > 0) continue;
      Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      if (a->attachedRigidbody() && a->attachedRigidbody() == b->attachedRigidbody()) continue;
      const bool aFirst = a < b;
      if (!aFirst) std::swap(a, b);
      Pair& p = now_.emplace_back();
      p.key = {a, b};
      p.trigger = a->isTrigger || b->isTrigger;
      p.found = now_.size();
      if (p.trigger) continue;
      // The normal points from b towards a; keep it for a's report.
      Vec3 va = a->attachedRigidbody() ? a->attachedRigidbody()->velocity() : Vec3{};
      Vec3 vb = b->attachedRigidbody() ? b->attachedRigidbody()->velocity() : Vec3{};
      p.contact = {FromBt(pt.getPositionWorldOnB()),
                   FromBt(pt.m_normalWorldOnB) * (aFirst ? 1.0f : -1.0f), va - vb};
    }
  }
  std::sort(now_.begin(), now_.end(), [](const Pair& x, const Pair& y) {
    return x.key != y.key ? x.key < y.key : x.found < y.found;
  });
  now_.erase(std::unique(now_.begin(), now_.end(),
                         [](const Pair& x, const Pair& y) { return x.key == y.key; }),
             now_.end());
  for (Pair& p : now_) {
    p.a = const_cast<Collider*>(p.key.first);
    p.b = const_cast<Collider*>(p.key.second);
  }
}

void PhysicsWorld::DiffPairs() {
  auto find = [](const std::vector<Pair>& in, const PairKey& key) -> const Pair* {
    auto it = std::lower_bound(in.begin(), in.end(), key,
                               [](const Pair& p, const PairKey& k) { return p.key < k; });
    return it != in.end() && it->key == key ? &*it : nullptr;
  };
  events_.clear();
  for (const Pair& old : pairs_)
    if (old.a && old.b && !find(now_, old.key)) events_.push_back({Report::Exit, &old});
  for (const Pair& pair : now_) {
    const Pair* old = find(pairs_, pair.key);
    const bool lasting = old && old->a && old->b;
    if (lasting && !pair.trigger) continue;
    events_.push_back({lasting ? Report::Stay : Report::Enter, &pair});
  }
  // The events point into both lists; swapping moves no element.
  pairs_.swap(now_);
  for (const Event& e : events_) {
    Tell(e, e.pair->a, e.pair->b, 1);
    Tell(e, e.pair->b, e.pair->a, -1);
  }
}

// Handlers may deactivate or remove anything: every step re-checks its handles.
void PhysicsWorld::Tell(const Event& e, const Handle<Collider>& self, const Handle<Collider>& other,
                        float sign) {
  if (!self || !other || !Active(*self)) return;
  Listeners(*self, listeners_);
  for (Component* listener : listeners_) {
    if (!self || !other) return;
    if (!listener->alive()) continue;  // removed by an earlier handler
    Component& c = *listener;
    if (e.pair->trigger) {
      if (e.kind == Report::Enter) c.OnTriggerEnter(*other);
      if (e.kind == Report::Stay) c.OnTriggerStay(*other);
      if (e.kind == Report::Exit) c.OnTriggerExit(*other);
      continue;
    }
    // An exit says only who left.
    const Contact at = e.kind == Report::Exit ? Contact{} : e.pair->contact;
    Collision info = Describe(*other, at.point, at.normal * sign, at.relativeVelocity * sign);
    if (e.kind == Report::Enter) c.OnCollisionEnter(info);
    if (e.kind == Report::Exit) c.OnCollisionExit(info);
  }
}

}  // namespace platform
