// The 3D physics world on Bullet, stepped once per physics tick (0.02 s of scaled time).
//
// Each tick: transforms that game code moved are pushed into Bullet, the world steps, dynamic
// bodies are written back to their objects, and the overlapping pairs of this tick are diffed
// with the last tick's. New pairs report enter, lasting trigger pairs report stay, vanished
// pairs report exit. A report goes to every component (enabled or not) of the collider's
// object and, when different, of its rigidbody's object. Pairs are held by handle, so a handler may
// deactivate or remove anything. A collider that left the world (object deactivated, collider
// disabled) reports exit to the other side; a removed collider reports nothing; inactive objects
// are told nothing. Exits of a tick go out before its enters and stays.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collision.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace platform {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  // The first collider hit along the ray; triggers only when asked, and colliders that only
  // block the view only for a camera's rays.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1000,
               bool hitTriggers = false, bool forView = false) const;

  void PhysicsStep(float fixedDelta) override;

  // The Bullet world, for the raycast vehicle's wheel rays.
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  // The collider behind a Bullet object the wheel rays hit (part: its place in a compound).
  static Collider* ColliderOf(const btCollisionObject* object, int part = -1);

  // Overlapping pairs as of the last tick, for tests and debugging.
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Bullet;
  using PairKey = std::pair<const Collider*, const Collider*>;
  // Where two solids met, for the first contact report.
  struct Contact {
    Vec3 point, normal, relativeVelocity;
  };
  struct Pair {
    PairKey key;
    Handle<Collider> a, b;
    bool trigger = false;
    Contact contact;
    std::size_t found = 0;  // place among the tick's contact points: the first one counts
  };
  enum class Report { Enter, Stay, Exit };
  struct Event {
    Report kind;
    const Pair* pair;
  };

  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void RebuildBody(Rigidbody& rb);
  void SyncIn();
  void SyncOut();
  void CollectPairs();
  void DiffPairs();
  void Tell(const Event& e, const Handle<Collider>& self, const Handle<Collider>& other,
            float sign);

  std::unique_ptr<Bullet> bullet_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  std::vector<Collider*> colliders_;  // static solids and triggers with objects of their own
  std::vector<Rigidbody*> bodies_;
  // Sorted by key. Kept with their capacity, so steady ticks allocate nothing.
  std::vector<Pair> pairs_;  // as of the last tick
  std::vector<Pair> now_;    // this tick's, while it is diffed
  std::vector<Event> events_;
  std::vector<Component*> listeners_;
};

}  // namespace platform
