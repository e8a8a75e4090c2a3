// The 2D physics world on Box2D, stepped in the engine's physics ticks. Bodies and shapes are
// built for the components that asked since the last step; after each step the bodies' poses go
// back to their objects and trigger entries go out as OnTriggerEnter2D.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class b2World;
class b2Body;

namespace platform {

class Rigidbody2D;
class Collider2D;

class Physics2DWorld final : public EngineSystem {
 public:
  explicit Physics2DWorld(Engine& engine);
  ~Physics2DWorld() override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  void PhysicsStep(float fixedDelta) override;

  // Called by the components; bodies and shapes are built before the next step.
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Builds the body now, for calls that need it before the next step.
  b2Body* BodyFor(Rigidbody2D& body);

  int bodyCount() const;

 private:
  struct TriggerEntry {
    Handle<Collider2D> trigger;
    Handle<Collider2D> other;
  };
  class Contacts;

  void BuildPending();
  void BuildFixture(Collider2D& collider);
  void DropFixture(Collider2D& collider);
  void ApplyMass(Rigidbody2D& body);
  void SyncBodiesToObjects();
  void SyncObjectsToBodies();
  void ReportTriggers();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Contacts> contacts_;
  b2Body* ground_ = nullptr;
  std::vector<Handle<Rigidbody2D>> pendingBodies_;
  std::vector<Handle<Collider2D>> pendingColliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<TriggerEntry> entries_;

  friend class Contacts;
};

}  // namespace platform
