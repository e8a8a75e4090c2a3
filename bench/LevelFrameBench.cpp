// The busiest shipped level (mode 1, level 5) driven by the autopilot: our whole headless frame
// against a bare Bullet world built from the level's own collision objects (shapes, poses,
// masses, collision groups) and a raycast vehicle with the bus's own wheels. Before each of our
// frames the bare world is set to the level's state (poses, velocities, wheel demands); after
// it, the bare world steps as often as our frame did. Both are timed in the same loop, so the
// ratio is what the engine and the game cost on top of Bullet's own work. The engine runs as
// the launcher's headless autoplay does: nobody sees or hears it, so what serves only the eye
// or the ear does not tick. Goal: at most 1.15.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bus/RCC_Modifier.h"
#include "city/Autopilot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleController.h"
#include "play/GameManager.h"
#include "scenes/BuildList.h"
#include "state/GameConfiguration.h"

namespace {

constexpr int kBusiestMode = 1;
constexpr int kBusiestLevel = 4;  // from 0: the fifth

// Wheels rest on solid ground only, as the bus's own do.
struct BareWheelRays final : btVehicleRaycaster {
  BareWheelRays(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world(world), chassis(chassis) {}
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : ClosestRayResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o == &self || !o->hasContactResponse()) return false;
      return ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& self;
  };
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    Callback cb(from, to, chassis);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
  btDynamicsWorld& world;
  const btCollisionObject& chassis;
};

class BareWorld {
 public:
  BareWorld(const btDiscreteDynamicsWorld& level, const btRaycastVehicle& bus) : bus_(bus) {
    world_.setGravity(level.getGravity());
    world_.setForceUpdateAllAabbs(false);
    const btCollisionObjectArray& objects = level.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Copy(*objects[i]);
    for (std::size_t i = 0; i < sources_.size(); ++i)
      if (sources_[i] == bus.getRigidBody()) chassis_ = btRigidBody::upcast(copies_[i].get());
    rays_ = std::make_unique<BareWheelRays>(world_, *chassis_);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, rays_.get());
    vehicle_->setCoordinateSystem(bus.getRightAxis(), bus.getUpAxis(), bus.getForwardAxis());
    for (int w = 0; w < bus.getNumWheels(); ++w) {
      const btWheelInfo& src = bus.getWheelInfo(w);
      vehicle_->addWheel(src.m_chassisConnectionPointCS, src.m_wheelDirectionCS, src.m_wheelAxleCS,
                         src.m_suspensionRestLength1, src.m_wheelsRadius, tuning,
                         src.m_bIsFrontWheel);
      vehicle_->getWheelInfo(w) = src;
    }
    world_.addAction(vehicle_.get());
  }
  ~BareWorld() {
    world_.removeAction(vehicle_.get());
    for (auto& o : copies_) world_.removeCollisionObject(o.get());
  }

  std::size_t objectCount() const { return copies_.size(); }
  // False once the level added, removed or reshaped a body (a passenger boarding, the bus
  // frozen): the bare world is built again then.
  bool Matches(const btDiscreteDynamicsWorld& level) const {
    const btCollisionObjectArray& objects = level.getCollisionObjectArray();
    if (static_cast<std::size_t>(objects.size()) != sources_.size()) return false;
    for (std::size_t i = 0; i < sources_.size(); ++i)
      if (objects[static_cast<int>(i)] != sources_[i] ||
          sources_[i]->getCollisionShape() != copies_[i]->getCollisionShape())
        return false;
    return true;
  }

  // The level's state as of now, untimed.
  void Mirror() {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      const btCollisionObject& src = *sources_[i];
      btCollisionObject& copy = *copies_[i];
      const bool moved = !(copy.getWorldTransform() == src.getWorldTransform());
      copy.setWorldTransform(src.getWorldTransform());
      copy.setInterpolationWorldTransform(src.getInterpolationWorldTransform());
      if (const btRigidBody* rb = btRigidBody::upcast(&src)) {
        btRigidBody* body = btRigidBody::upcast(&copy);
        body->setLinearVelocity(rb->getLinearVelocity());
        body->setAngularVelocity(rb->getAngularVelocity());
      } else if (moved) {
        world_.updateSingleAabb(&copy);
      }
    }
    for (int w = 0; w < bus_.getNumWheels(); ++w) {
      const btWheelInfo& src = bus_.getWheelInfo(w);
      vehicle_->applyEngineForce(src.m_engineForce, w);
      vehicle_->setBrake(src.m_brake, w);
      vehicle_->setSteeringValue(src.m_steering, w);
    }
  }
  void Step(float dt) { world_.stepSimulation(dt, 0, dt); }

 private:
  void Copy(const btCollisionObject& src) {
    const btBroadphaseProxy& proxy = *src.getBroadphaseHandle();
    auto* shape = const_cast<btCollisionShape*>(src.getCollisionShape());
    std::unique_ptr<btCollisionObject> copy;
    if (const btRigidBody* rb = btRigidBody::upcast(&src)) {
      const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, rb->getLocalInertia());
      info.m_startWorldTransform = rb->getWorldTransform();
      info.m_friction = rb->getFriction();
      info.m_restitution = rb->getRestitution();
      info.m_linearDamping = rb->getLinearDamping();
      info.m_angularDamping = rb->getAngularDamping();
      auto body = std::make_unique<btRigidBody>(info);
      body->setCollisionFlags(rb->getCollisionFlags());
      world_.addRigidBody(body.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
      body->setGravity(rb->getGravity());
      body->setActivationState(rb->getActivationState());
      copy = std::move(body);
    } else {
      copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(shape);
      copy->setCollisionFlags(src.getCollisionFlags());
      copy->setWorldTransform(src.getWorldTransform());
      copy->setActivationState(src.getActivationState());
      world_.addCollisionObject(copy.get(), proxy.m_collisionFilterGroup,
                                proxy.m_collisionFilterMask);
    }
    sources_.push_back(&src);
    copies_.push_back(std::move(copy));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  const btRaycastVehicle& bus_;
  std::vector<const btCollisionObject*> sources_;
  std::vector<std::unique_ptr<btCollisionObject>> copies_;
  btRigidBody* chassis_ = nullptr;
  std::unique_ptr<BareWheelRays> rays_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

void BM_BusiestLevelFrameAgainstBareBullet(benchmark::State& state) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  using Clock = std::chrono::steady_clock;
  constexpr int kFrames = 3000;  // 50 s of the level, from 5 s in
  double oursNs = 0, bareNs = 0, frames = 0, objects = 0;
  platform::EngineOptions headless;  // as the launcher runs autoplay: nobody sees or hears it
  headless.seen = headless.heard = false;
  for (auto _ : state) {
    platform::Engine engine(headless);
    scenes::RegisterBuildList(engine);
    engine.prefs().SetInt(GameConfiguration::SelectedModeKey, kBusiestMode);
    engine.prefs().SetInt(std::to_string(kBusiestMode) + GameConfiguration::SelectedLevelKey,
                          kBusiestLevel);
    engine.LoadSceneNow(0);
    engine.LoadSceneNow(scenes::kGameplaySceneIndex);
    platform::GameObject& bus = RCC_Modifier::Instance->gameObject();
    engine.Build([&] { bus.AddComponent<Autopilot>(); });
    engine.RunFor(5);
    auto& level = engine.system<platform::PhysicsWorld>().bullet();
    const btRaycastVehicle& wheels =
        *bus.GetComponent<platform::VehicleController>()->raycastVehicle();
    auto bare = std::make_unique<BareWorld>(level, wheels);
    objects = static_cast<double>(bare->objectCount());
    for (int f = 0; f < kFrames && !GameManager::GameOver; ++f) {
      bare->Mirror();
      const long ticks = engine.time().physicsTicks;
      auto t0 = Clock::now();
      engine.Step();
      auto t1 = Clock::now();
      // A body the frame rebuilt took its old shape with it: the bare world follows, untimed.
      if (!bare->Matches(level)) {
        bare = std::make_unique<BareWorld>(level, wheels);
        bare->Mirror();
        t1 = Clock::now();
      }
      for (long t = ticks; t < engine.time().physicsTicks; ++t)
        bare->Step(engine.time().fixedDeltaTime);
      auto t2 = Clock::now();
      oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
      bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
      ++frames;
    }
  }
  state.counters["frame_us"] = oursNs / frames / 1000;
  state.counters["bare_bullet_us"] = bareNs / frames / 1000;
  state.counters["ratio"] = oursNs / bareNs;
  state.counters["objects"] = objects;
}
BENCHMARK(BM_BusiestLevelFrameAgainstBareBullet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
