// Driving physics of a wheeled vehicle on Bullet's raycast vehicle, tuned for a heavy city
// bus: engine with automatic gears, brakes, speed-sensitive steering, and a fuel tank that the
// engine drains on every physics tick. Needs a Rigidbody (and its colliders) on the same object;
// the defaults suit a 12 t body with its centre of mass low (about 0.7 m above the road) and
// the object's origin on the road between the axles.
//
// Driving: throttle pulls in the automatic forward gears; brake slows. A brake press that starts
// at a stand and is held for half a second selects reverse, where the pedals swap roles; a
// press that brought the bus to a stop only holds it there (a driver waiting at a stop keeps
// the foot down). With no demand at a stand the brakes hold the vehicle still. An empty tank
// gives no drive. A player's pedals (keys and buttons are all or nothing) press in over
// pedalRampTime and let go at once; with both released a running engine brakes the bus.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/vehicle/VehicleInput.h"

class btRaycastVehicle;

namespace platform {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
class WheelRaycaster;

struct VehicleWheel {
  Vec3 position;  // of the wheel's centre at rest, in the vehicle object's own space
  float radius = 0.5f;
  bool steered = false;
  bool driven = false;
};

// Two axles of a 12 m city bus: steered front, driven rear (twin tyres count as one).
std::vector<VehicleWheel> CityBusWheels();

class VehicleController : public Component {
 public:
  VehicleController();
  ~VehicleController() override;

  // The vehicle the player drives: the last player vehicle activated.
  static inline Handle<VehicleController> activePlayerVehicle;
  // The vehicle controller on this object or up its parent chain.
  static VehicleController* Of(const GameObject& object);
  // The vehicle controller that owns this collider (its object's chain, or its body's).
  static VehicleController* Of(const Collider& collider);
  static VehicleController* FirstInScene(const Engine& engine);

  // ---- Authored ----
  bool isPlayerVehicle = true;  // reads the player's controls and registers as active
  bool canControl = true;       // input counts (false: coast and hold)
  std::vector<VehicleWheel> wheels = CityBusWheels();
  float maxSteerAngle = 35;        // degrees at a stand
  float highSpeedSteerAngle = 12;  // degrees at maxSpeed
  float steerSpeed = 2.5f;         // share of full lock per second the wheels turn
  float engineTorque = 1150;       // N·m at the flywheel
  std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.0f, 0.78f};
  float reverseGearRatio = 3.6f;
  float finalDriveRatio = 4.8f;
  float minEngineRPM = 700;
  float maxEngineRPM = 2600;
  float upshiftRPM = 2100;
  float downshiftRPM = 1100;
  float maxSpeed = 90;         // km/h, engine cut-off
  float maxReverseSpeed = 15;  // km/h
  float brakeForce = 84000;    // N, all wheels together: about 7 m/s² for a 12 t bus
  float reverseDelay = 0.5f;   // seconds of braking at a stand before reverse engages
  float handbrakeForce = 60000;
  float rollingResistance = 1200;  // N while coasting
  float engineBraking = 11000;     // N at the wheels while in gear with the pedals released
  float pedalRampTime = 0.3f;      // seconds a player's pedal takes from released to full
  float suspensionStiffness = 20;  // per unit of mass (m/s² per metre of travel)
  float suspensionDamping = 4.5f;
  float suspensionRestLength = 0.35f;  // metres
  float wheelFriction = 1.0f;          // tyre grip; about 1 g of cornering before the bus slides
  float rollInfluence = 0.05f;         // how much side forces lean the body; low keeps it upright

  bool engineRunning = true;  // clearing it stops the engine at the next tick
  float fuelTankCapacity = 100;
  float fuelTank = 100;
  bool useFuelConsumption = true;
  float fuelConsumptionRate = 1;
  // Raised after every consumption step.
  std::vector<std::function<void()>> onFuelConsumed;

  // ---- Live state ----
  float speed() const;  // km/h, never negative; 0 while frozen
  // km/h at the start of the current physics tick: what a contact reported in the tick hit at.
  float tickStartSpeed() const { return speed_; }
  float engineRPM() const { return engineRPM_; }
  int currentGear() const { return gear_; }         // 0 first, -1 reverse
  float steerAngle() const { return steerAngle_; }  // degrees, + right
  const VehicleInput& input() const { return input_; }
  Rigidbody* rigidbody() const { return body_.get(); }
  // Bullet's vehicle, for benchmarks that drive a bare Bullet world alongside; null until built.
  const btRaycastVehicle* raycastVehicle() const { return vehicle_.get(); }

  void StartEngine() { engineRunning = true; }
  void StopEngine();
  // Makes the body kinematic, so it holds where it is; Release lets physics move it again.
  void Freeze();
  void Release();
  // Drives from these demands instead of the player's controls (autopilot, traffic, tests).
  void SetInput(const VehicleInput& input);
  void ClearInput() { inputSet_ = false; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void Build();
  void ReadInput(float dt);
  void RampPedals(const VehicleInput& wanted, float dt);
  void UpdateGearbox(float forwardSpeed, float dt);
  void UpdateEngine(float wheelRPM);
  void ApplyForces(float dt);
  void HoldBackOnRoughGround(Vec3 velocity, float dt);
  void Steer(float dt);
  void ConsumeFuel(float dt);
  float DriveRatio() const;

  Handle<Rigidbody> body_;
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  VehicleInput input_;
  VehicleInput setInput_;
  bool inputSet_ = false;
  float speed_ = 0;  // km/h at the start of this tick
  float engineRPM_ = 0;
  int gear_ = 0;
  float steerAngle_ = 0;
  float standingBrake_ = 0;       // seconds of a fresh brake press at a stand
  bool brakeFromMoving_ = false;  // the current brake press began while moving
  float shiftCooldown_ = 0;
};

}  // namespace platform
