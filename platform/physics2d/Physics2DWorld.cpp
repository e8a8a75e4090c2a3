/*
 * Keeps a Box2D world in step with the scene's body and collider components. Components queue up
 * through Add and are built at the start of the next step, or earlier when BodyFor is called; the
 * step then carries poses changed by code into Box2D, advances it, copies poses back and delivers
 * trigger entries. A collider's owner_ tells where its fixture sits: on a Rigidbody2D's body, or,
 * when null, on a body made for that collider alone. bodies_ and colliders_ hold plain pointers,
 * so a component must go through Remove before it dies.
 */
#include "platform/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Gives a signed angle: 350 becomes -10, while 180 stays 180.
float ZAngleDegrees(const Transform& t) {
  float z = t.eulerAngles().z;
  return z > 180 ? z - 360 : z;
}

Vec2 XY(Vec3 v) {
  return {v.x, v.y};
}

template <class T>
void Erase(std::vector<T>& list, const T& value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// Collects the trigger entries of a step; they go out once Box2D has unlocked the world.
class Physics2DWorld::Contacts final : public b2ContactListener {
 public:
  explicit Contacts(Physics2DWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    if (!ca || !cb) return;
    // When both are sensors, the first counts as the trigger; ReportTriggers tells both sides, so
    // this only settles who hears first.
    if (a->IsSensor())
      world_.entries_.push_back({ca, cb});
    else
      world_.entries_.push_back({cb, ca});
  }

 private:
  Physics2DWorld& world_;
};

Physics2DWorld::Physics2DWorld(Engine&)
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      contacts_(std::make_unique<Contacts>(*this)) {
  // Box2D keeps just the pointer, so contacts_ has to stay alive as long as the world steps.
  world_->SetContactListener(contacts_.get());
  // A default definition gives a static body at the origin; without shapes it collides with
  // nothing and serves as the anchor for pin joints.
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
  Log::Info("2D physics: Box2D " + std::to_string(b2_version.major) + "." +
            std::to_string(b2_version.minor) + " world, stepped in the engine's physics ticks");
}

Physics2DWorld::~Physics2DWorld() {
  // Components that outlive the world must not reach into it.
  for (Rigidbody2D* b : bodies_) b->body_ = nullptr;
  for (Collider2D* c : colliders_) {
    c->fixture_ = nullptr;
    c->owner_ = nullptr;
  }
}

Vec2 Physics2DWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void Physics2DWorld::SetGravity(Vec2 g) {
  world_->SetGravity({g.x, g.y});
}

int Physics2DWorld::bodyCount() const {
  return static_cast<int>(bodies_.size());
}

void Physics2DWorld::Add(Rigidbody2D& body) {
  // OnDisable leaves the Box2D body in place, so enabling again only switches it back on.
  if (body.body_) {
    body.body_->SetEnabled(true);
    return;
  }
  pendingBodies_.push_back(body);
}

void Physics2DWorld::Add(Collider2D& collider) {
  if (collider.fixture_) return;
  pendingColliders_.push_back(collider);
}

b2Body* Physics2DWorld::BodyFor(Rigidbody2D& rb) {
  if (rb.body_) return rb.body_;
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = rb.bodyType == BodyType2D::Dynamic     ? b2_dynamicBody
             : rb.bodyType == BodyType2D::Kinematic ? b2_kinematicBody
                                                    : b2_staticBody;
  Vec2 p = XY(t.position());
  def.position.Set(p.x, p.y);
  def.angle = ZAngleDegrees(t) * kDegToRad;
  def.angularDamping = rb.angularDrag;
  def.linearDamping = rb.linearDrag;
  def.gravityScale = rb.gravityScale;
  // Must be set before the colliders below are built: BuildFixture calls BodyFor again, and the
  // early return ends the recursion.
  rb.body_ = world_->CreateBody(&def);
  rb.syncedPosition_ = p;
  rb.syncedAngle_ = ZAngleDegrees(t);
  bodies_.push_back(&rb);
  if (rb.freezePosition) {
    b2RevoluteJointDef pin;
    pin.Initialize(ground_, rb.body_, def.position);
    world_->CreateJoint(&pin);
  }
  // Colliders below the body that were enabled first belong to it now.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->isActiveAndEnabled() && c->attachedRigidbody() == &rb && c->owner_ != &rb) {
      DropFixture(*c);
      BuildFixture(*c);
    }
  ApplyMass(rb);
  return rb.body_;
}

void Physics2DWorld::ApplyMass(Rigidbody2D& rb) {
  // Box2D recomputes mass from the shapes whenever one is added; authored values win.
  if (rb.mass <= 0 && rb.inertia <= 0) return;
  b2MassData data;
  rb.body_->GetMassData(&data);
  if (rb.mass > 0) data.mass = rb.mass;
  if (rb.inertia > 0) data.I = rb.inertia + data.mass * b2Dot(data.center, data.center);
  rb.body_->SetMassData(&data);
}

void Physics2DWorld::BuildFixture(Collider2D& c) {
  Rigidbody2D* owner = c.attachedRigidbody();
  b2Body* body = nullptr;
  Vec2 origin;
  float angle = 0;
  Transform& t = c.transform();
  if (owner) {
    body = BodyFor(*owner);
    if (c.fixture_) return;  // building the body attached it already
    Vec3 local = owner->transform().InverseTransformPoint(t.position());
    origin = {local.x, local.y};
    // Shapes are placed relative to the body: a collider at 90 degrees under an owner at 30 gets
    // 60.
    angle = (ZAngleDegrees(t) - ZAngleDegrees(owner->transform())) * kDegToRad;
  } else {
    b2BodyDef def;
    Vec2 p = XY(t.position());
    def.position.Set(p.x, p.y);
    def.angle = ZAngleDegrees(t) * kDegToRad;
    body = world_->CreateBody(&def);
  }
  b2Rot rot(angle);
  // The offset turns with the collider: origin (2, 0), offset (1, 0) and 90 degrees put the centre
  // at (2, 1).
  b2Vec2 centre = b2Vec2(origin.x, origin.y) + b2Mul(rot, b2Vec2(c.offset.x, c.offset.y));
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (c.shape == Shape2D::Circle) {
    circle.m_radius = c.radius;
    circle.m_p = centre;
    def.shape = &circle;
  } else {
    box.SetAsBox(c.size.x / 2, c.size.y / 2, centre, angle);
    def.shape = &box;
  }
  def.isSensor = c.isTrigger;
  def.density = c.density;
  def.friction = c.friction;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.fixture_ = body->CreateFixture(&def);
  c.owner_ = owner;
  if (owner) ApplyMass(*owner);
  // DropFixture leaves the collider listed, so a rebuilt one must not be entered twice.
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
    colliders_.push_back(&c);
}

void Physics2DWorld::DropFixture(Collider2D& c) {
  if (!c.fixture_) return;
  b2Body* body = c.fixture_->GetBody();
  if (c.owner_) {
    body->DestroyFixture(c.fixture_);
  } else {
    world_->DestroyBody(body);  // its own standing body
  }
  c.fixture_ = nullptr;
  c.owner_ = nullptr;
}

void Physics2DWorld::Remove(Collider2D& c) {
  DropFixture(c);
  Erase(colliders_, &c);
  Erase(pendingColliders_, Handle<Collider2D>(c));
}

void Physics2DWorld::Remove(Rigidbody2D& rb) {
  Erase(pendingBodies_, Handle<Rigidbody2D>(rb));
  if (!rb.body_) return;
  for (Collider2D* c : colliders_)
    if (c->owner_ == &rb) {
      c->fixture_ = nullptr;  // destroyed with the body below
      c->owner_ = nullptr;
      // Colliders still enabled are built again at the next step, on a body of their own or on
      // another Rigidbody2D they then belong to.
      if (c->isActiveAndEnabled()) pendingColliders_.push_back(*c);
    }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  Erase(bodies_, &rb);
}

void Physics2DWorld::BuildPending() {
  auto bodies = std::exchange(pendingBodies_, {});
  // Bodies come first, since BodyFor also attaches their colliders; the fixture check below then
  // skips those.
  for (auto& b : bodies)
    if (b && b->isActiveAndEnabled()) BodyFor(*b);
  auto colliders = std::exchange(pendingColliders_, {});
  for (auto& c : colliders)
    if (c && c->isActiveAndEnabled() && !c->fixture_) BuildFixture(*c);
}

void Physics2DWorld::SyncObjectsToBodies() {
  // An object that code moved since the last step takes its body along.
  for (Rigidbody2D* rb : bodies_) {
    Transform& t = rb->transform();
    Vec2 p = XY(t.position());
    float a = ZAngleDegrees(t);
    // The remainder handles the jump at half a turn: 180 against -179.9999 differs by 359.9999,
    // which becomes about -0.0001 and is no move.
    bool moved = std::fabs(p.x - rb->syncedPosition_.x) > 1e-4f ||
                 std::fabs(p.y - rb->syncedPosition_.y) > 1e-4f ||
                 std::fabs(std::remainder(a - rb->syncedAngle_, 360.0f)) > 1e-3f;
    if (moved) rb->body_->SetTransform({p.x, p.y}, a * kDegToRad);
  }
}

void Physics2DWorld::SyncBodiesToObjects() {
  for (Rigidbody2D* rb : bodies_) {
    if (rb->bodyType == BodyType2D::Static || !rb->body_->IsAwake()) continue;
    Transform& t = rb->transform();
    b2Vec2 p = rb->body_->GetPosition();
    float a = rb->body_->GetAngle() * kRadToDeg;
    t.SetPosition({p.x, p.y, t.position().z});
    Vec3 e = t.eulerAngles();
    t.SetRotation(Quat::Euler(e.x, e.y, a));
    rb->syncedPosition_ = {p.x, p.y};
    // Read back from the object, since Box2D's angle keeps counting past full turns: 450 degrees
    // there reads as 90 here.
    rb->syncedAngle_ = ZAngleDegrees(t);
  }
}

void Physics2DWorld::ReportTriggers() {
  auto entries = std::exchange(entries_, {});
  auto tell = [](const Handle<Collider2D>& to, const Handle<Collider2D>& about) {
    if (!to || !about) return;
    // A copy of the list, because a handler may add or remove components; the handles are tested
    // again before each call, as an earlier handler may have destroyed either one.
    std::vector<Handle<Component>> listeners;
    for (const auto& c : to->gameObject().components()) listeners.emplace_back(c.get());
    for (auto& l : listeners)
      if (l && about && l->isActiveAndEnabled()) l->OnTriggerEnter2D(*about);
  };
  for (auto& e : entries) {
    tell(e.trigger, e.other);
    tell(e.other, e.trigger);
  }
}

void Physics2DWorld::PhysicsStep(float fixedDelta) {
  BuildPending();
  // Without a Rigidbody2D nothing can move, so the step is skipped; queued colliders have been
  // built all the same.
  if (bodies_.empty()) return;
  SyncObjectsToBodies();
  world_->Step(fixedDelta, kVelocityIterations, kPositionIterations);
  SyncBodiesToObjects();
  ReportTriggers();
}

}  // namespace platform
