#include "platform/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleControls.h"

namespace platform {
namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kStandingSpeed = 0.5f;  // m/s under which the vehicle counts as standing
constexpr float kShiftPause = 0.6f;     // seconds between gear changes, against hunting

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}

}  // namespace

// Wheels rest on solid ground only: never on trigger zones nor on the vehicle itself.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}

  // What each wheel's ray hit in the last update, in wheel order (Bullet keeps only "ground").
  const std::vector<const btCollisionObject*>& grounds() const { return grounds_; }
  void BeginUpdate() { grounds_.clear(); }

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    Callback cb(from, to, chassis_);
    world_.rayTest(from, to, cb);
    grounds_.push_back(cb.hasHit() ? cb.m_collisionObject : nullptr);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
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
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
  std::vector<const btCollisionObject*> grounds_;
};

std::vector<VehicleWheel> CityBusWheels() {
  return {{{-1.05f, 0.5f, 3.0f}, 0.5f, true, false},
          {{1.05f, 0.5f, 3.0f}, 0.5f, true, false},
          {{-1.05f, 0.5f, -2.9f}, 0.5f, false, true},
          {{1.05f, 0.5f, -2.9f}, 0.5f, false, true}};
}

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

float VehicleController::speed() const {
  return body_ ? body_->velocity().Length() * kMsToKmh : 0;
}

VehicleController* VehicleController::Of(const GameObject& object) {
  return object.GetComponentInParent<VehicleController>();
}

VehicleController* VehicleController::Of(const Collider& collider) {
  if (auto* v = Of(collider.gameObject())) return v;
  Rigidbody* rb = collider.attachedRigidbody();
  return rb ? Of(rb->gameObject()) : nullptr;
}

VehicleController* VehicleController::FirstInScene(const Engine& engine) {
  return engine.FindObjectOfType<VehicleController>();
}

void VehicleController::StopEngine() {
  engineRunning = false;
  engineRPM_ = 0;
}

void VehicleController::Freeze() {
  if (body_) body_->isKinematic = true;
}

void VehicleController::Release() {
  if (body_) body_->isKinematic = false;
}

void VehicleController::SetInput(const VehicleInput& input) {
  setInput_ = input;
  inputSet_ = true;
}

// ---- Lifecycle ----

void VehicleController::Awake() {
  body_ = gameObject().GetComponent<Rigidbody>();
  if (!body_)
    Log::Error("Vehicle controller on '" + gameObject().name() +
               "' needs a Rigidbody on the same object; it will not drive");
}

void VehicleController::OnEnable() {
  if (isPlayerVehicle) activePlayerVehicle = this;
}

void VehicleController::Start() {
  if (body_ && body_->body()) Build();
}

void VehicleController::OnDisable() {
  if (activePlayerVehicle.get() == this) activePlayerVehicle.reset();
}

void VehicleController::Build() {
  auto& world = engine().system<PhysicsWorld>();
  btRigidBody& chassis = *body_->body();
  raycaster_ = std::make_unique<WheelRaycaster>(world.bullet(), chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  const float critical = 2 * std::sqrt(suspensionStiffness * static_cast<float>(wheels.size()));
  const float damping = std::min(suspensionDamping, critical);
  for (const VehicleWheel& w : wheels) {
    // Bullet places wheels relative to the centre of mass, hanging below the mount point.
    Vec3 mount = w.position - body_->centerOfMass + Vec3{0, suspensionRestLength, 0};
    btWheelInfo& info = vehicle_->addWheel(ToBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                           suspensionRestLength, w.radius, tuning, w.steered);
    info.m_suspensionStiffness = suspensionStiffness;
    info.m_wheelsDampingCompression = 0.8f * damping;
    info.m_wheelsDampingRelaxation = damping;
    info.m_frictionSlip = wheelFriction;
    info.m_rollInfluence = rollInfluence;
    info.m_maxSuspensionTravelCm = suspensionRestLength * 100;
    info.m_maxSuspensionForce = body_->mass * 9.81f * 2;
  }
}

// ---- Physics tick ----

void VehicleController::FixedUpdate() {
  if (!vehicle_ || !body_) return;
  const float dt = engine().time().fixedDeltaTime;
  ReadInput(dt);
  Vec3 v = body_->velocity();
  speed_ = v.Length() * kMsToKmh;
  const float forward = Dot(v, transform().forward());
  UpdateGearbox(forward, dt);
  float wheelRPM = 0;
  if (!wheels.empty()) wheelRPM = std::fabs(forward) / (2 * 3.14159265f * wheels[0].radius) * 60;
  UpdateEngine(wheelRPM);
  ApplyForces(dt);
  HoldBackOnRoughGround(v, dt);
  Steer(dt);
  // Stepped here, before the world integrates, rather than as a Bullet action after it: the
  // suspension then balances gravity within the tick, and a parked bus reads a speed of 0.
  btRigidBody* chassis = body_->body();
  if (!chassis->isKinematicObject() && chassis->isInWorld()) {
    raycaster_->BeginUpdate();
    vehicle_->updateVehicle(dt);
  }
  ConsumeFuel(dt);
}

void VehicleController::ReadInput(float dt) {
  if (inputSet_) {
    input_ = ClampInput(setInput_);
  } else if (isPlayerVehicle) {
    RampPedals(ClampInput(engine().system<VehicleControls>().Current()), dt);
  } else {
    input_ = {};
  }
  if (!canControl) input_ = {};
}

// A key held down is a pedal slammed to the floor: pressing in over a moment keeps a heavy bus
// from lurching, while letting go at once keeps the engine braking crisp.
void VehicleController::RampPedals(const VehicleInput& wanted, float dt) {
  const float step = pedalRampTime > 0 ? dt / pedalRampTime : 1;
  auto ramp = [step](float now, float target) {
    return target <= now ? target : std::min(target, now + step);
  };
  const float throttle = ramp(input_.throttle, wanted.throttle);
  const float brake = ramp(input_.brake, wanted.brake);
  input_ = wanted;
  input_.throttle = throttle;
  input_.brake = brake;
}

void VehicleController::UpdateGearbox(float forwardSpeed, float dt) {
  shiftCooldown_ = std::max(0.0f, shiftCooldown_ - dt);
  const bool standing = std::fabs(forwardSpeed) < kStandingSpeed;
  if (gear_ >= 0) {
    if (standing) gear_ = 0;  // an automatic pulls away in first
    if (input_.brake == 0)
      brakeFromMoving_ = false;
    else if (!standing)
      brakeFromMoving_ = true;
    const bool freshPress = input_.brake > 0 && input_.throttle == 0 && !brakeFromMoving_;
    standingBrake_ = standing && freshPress ? standingBrake_ + dt : 0;
    if (standingBrake_ >= reverseDelay) {
      gear_ = -1;
      standingBrake_ = 0;
    }
    return;
  }
  if (standing && input_.throttle > 0) gear_ = 0;
}

void VehicleController::UpdateEngine(float wheelRPM) {
  if (!engineRunning) {
    engineRPM_ = 0;
    return;
  }
  if (gear_ >= 0 && shiftCooldown_ == 0) {
    const float rpm = wheelRPM * DriveRatio();
    const int top = static_cast<int>(gearRatios.size()) - 1;
    if (rpm > upshiftRPM && gear_ < top) {
      ++gear_;
      shiftCooldown_ = kShiftPause;
    } else if (rpm < downshiftRPM && gear_ > 0) {
      --gear_;
      shiftCooldown_ = kShiftPause;
    }
  }
  engineRPM_ = std::clamp(wheelRPM * DriveRatio(), minEngineRPM, maxEngineRPM);
}

float VehicleController::DriveRatio() const {
  if (gear_ < 0) return reverseGearRatio * finalDriveRatio;
  if (gearRatios.empty()) return finalDriveRatio;
  return gearRatios[static_cast<std::size_t>(std::min<int>(gear_, gearRatios.size() - 1))] *
         finalDriveRatio;
}

void VehicleController::ApplyForces(float dt) {
  const bool reverse = gear_ < 0;
  const float drive = reverse ? input_.brake : input_.throttle;
  float brake = reverse ? input_.throttle : input_.brake;
  const bool canDrive = engineRunning && fuelTank > 0;
  const float limit = reverse ? maxReverseSpeed : maxSpeed;

  float force = 0;
  if (canDrive && drive > 0 && brake == 0 && speed_ < limit && !wheels.empty()) {
    // Full torque up to 85 % of the rev range, falling to none at the limiter.
    float rpmShare = (engineRPM_ - 0.85f * maxEngineRPM) / (0.15f * maxEngineRPM);
    float curve = std::clamp(1 - rpmShare, 0.0f, 1.0f);
    force = drive * engineTorque * DriveRatio() / wheels[0].radius * curve;
    if (reverse) force = -force;
  }
  // Nothing pulling and standing: the brakes hold, so the vehicle cannot creep or roll.
  if (force == 0 && speed_ < kStandingSpeed * kMsToKmh) brake = std::max(brake, 1.0f);
  // Off the pedals in gear the engine holds the bus back, as a diesel does; out of drive (no
  // engine, no fuel) it only rolls.
  const bool engineHolds = canDrive && drive == 0 && brake == 0 && gear_ >= 0;
  const float coast = rollingResistance + (engineHolds ? engineBraking : 0);

  int driven = 0;
  for (const VehicleWheel& w : wheels) driven += w.driven ? 1 : 0;
  const float n = static_cast<float>(std::max<std::size_t>(1, wheels.size()));
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const int wi = static_cast<int>(i);
    bool drivenWheel = wheels[i].driven && driven > 0;
    vehicle_->applyEngineForce(drivenWheel ? force / static_cast<float>(driven) : 0, wi);
    float stop = brake * brakeForce;
    if (force == 0) stop = std::max(stop, coast);
    if (input_.handbrake && !wheels[i].steered) stop += handbrakeForce;
    // Bullet takes brakes as an impulse per wheel and tick.
    vehicle_->setBrake(stop * dt / n, wi);
  }
}

// Wheels on a kerb or verge drag: the surface's rollingDrag for each wheel on it, against the
// motion and never more than stops the vehicle, so a bus can still climb back off under power.
void VehicleController::HoldBackOnRoughGround(Vec3 velocity, float dt) {
  const float speed = velocity.Length();
  if (speed < kStandingSpeed || body_->isKinematic) return;
  float drag = 0;
  for (const btCollisionObject* ground : raycaster_->grounds())
    if (const Collider* surface = PhysicsWorld::ColliderOf(ground)) drag += surface->rollingDrag;
  if (drag <= 0) return;
  drag = std::min(drag, body_->mass * speed / dt);
  body_->AddForce(velocity * (-drag / speed));
}

void VehicleController::Steer(float dt) {
  float share = std::clamp(speed_ / std::max(1.0f, maxSpeed), 0.0f, 1.0f);
  float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * share;
  float target = input_.steer * lock;
  float step = steerSpeed * maxSteerAngle * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);
  for (std::size_t i = 0; i < wheels.size(); ++i)
    if (wheels[i].steered) vehicle_->setSteeringValue(steerAngle_ * kDegToRad, static_cast<int>(i));
}

void VehicleController::ConsumeFuel(float dt) {
  if (!useFuelConsumption) return;
  fuelTank -= engineRPM_ / 10000 * fuelConsumptionRate * dt;
  fuelTank = std::clamp(fuelTank, 0.0f, fuelTankCapacity);
  // Copy: a listener may change the list.
  auto listeners = onFuelConsumed;
  for (auto& listener : listeners)
    if (listener) listener();
}

}  // namespace platform
