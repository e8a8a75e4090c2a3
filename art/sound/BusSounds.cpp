#include "art/sound/BusSounds.h"

#include <algorithm>
#include <cmath>

#include "art/sound/VehicleClips.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace art::sound {
namespace {

constexpr float kHitThreshold = 1.2f;  // m/s of closing speed below which a touch is silent
constexpr float kHardHit = 8;          // m/s at which a thump is at full volume
constexpr float kCrank = 250;          // rpm the starter turns the engine at
constexpr float kStall = 150;          // rpm below which a running-down engine stops

platform::AudioSource& Player(platform::Scene& scene, platform::GameObject& bus, const char* name,
                              const platform::AudioClipRef& clip, float volume) {
  auto& source = scene.CreateObject(name, &bus).AddComponent<platform::AudioSource>();
  source.clip = clip;
  source.loop = clip != nullptr;
  source.volume = volume;
  return source;
}

}  // namespace

BusSounds& AddBusSounds(platform::Scene& scene, platform::GameObject& bus) {
  auto& horn = bus.AddComponent<platform::AudioSource>();
  horn.clip = Horn();
  horn.loop = true;
  horn.volume = 0.7f;
  auto& sounds = bus.AddComponent<BusSounds>();
  auto& engine = Player(scene, bus, "EngineSound", nullptr, 0.9f);
  engine.stream = sounds.voice;
  sounds.engineSound = engine;
  sounds.effects = Player(scene, bus, "BusEffects", nullptr, 1);
  sounds.reverse = Player(scene, bus, "ReverseBeeper", ReverseBeeper(), 0.5f);
  sounds.indicators = Player(scene, bus, "Indicators", IndicatorTicks(), 0.6f);
  sounds.squeal = Player(scene, bus, "TyreSqueal", TyreSqueal(), 0.8f);
  sounds.squeal->level = 0;
  return sounds;
}

void BusSounds::Start() {
  if (engineSound) engineSound->Play();
}

void BusSounds::Update() {
  // Unheard, only the horn button still matters: the game hears the horn too.
  if (engine().heard()) {
    const float dt = engine().time().deltaTime;
    FollowEngine(dt);
    FollowBrakes(dt);
    FollowTyres(dt);
    FollowDoors();
    lastHit_ += dt;
  }
  FollowHorn();
}

void BusSounds::FollowHorn() {
  const bool down = hornButton && hornButton->pressed() && hornButton->CanClick();
  if (down == hornDown_) return;
  hornDown_ = down;
  if (horn) horn(down);
}

// Switched off, the engine runs down over about a second; started, it catches from the
// starter's crank and rises to its idle; running, it sounds at the rpm it turns.
float BusSounds::Turning(bool running, float rpm, float idle, float dt) {
  if (!running)
    turning_ = turning_ > kStall ? turning_ * std::exp(-dt / 0.35f) : 0;
  else if (turning_ < 0.9f * idle)
    turning_ = std::max(kCrank, turning_ + (idle - turning_) * std::min(1.0f, dt / 0.3f));
  else
    turning_ = std::max(rpm, idle);
  return turning_;
}

void BusSounds::FollowEngine(float dt) {
  auto* vehicle = gameObject().GetComponent<platform::VehicleController>();
  if (!vehicle) return;
  const platform::VehicleInput& in = vehicle->input();
  const int gear = vehicle->currentGear();
  // In reverse the pedals swap roles: the brake pedal pulls.
  const float pedal = gear < 0 ? in.brake : in.throttle;
  if (gear != gear_ && gear >= 0 && gear_ >= 0 && vehicle->speed() > 3) {
    shiftDip_ = 0.3f;
    if (effects) effects->PlayOneShot(GearShift(), 0.8f);
  }
  gear_ = gear;
  shiftDip_ = std::max(0.0f, shiftDip_ - dt);
  const bool running = vehicle->engineRunning;
  voice->Set({Turning(running, vehicle->engineRPM(), vehicle->minEngineRPM, dt),
              pedal * (shiftDip_ > 0 ? 0.35f : 1.0f)});
  // The turbo dumps its air when the foot comes off after a real pull.
  pulled_ = pedal > 0.5f ? pulled_ + dt : pedal < 0.05f ? pulled_ : 0;
  if (pedal < 0.05f && pulled_ > 1 && vehicle->engineRPM() > 1300 && effects)
    effects->PlayOneShot(PedalHiss(), 0.9f);
  if (pedal < 0.05f) pulled_ = 0;
  Hold(reverse.get(), gear < 0 && running);
  const bool turning = std::fabs(in.steer) > 0.4f && vehicle->speed() < 30 && vehicle->speed() > 2;
  const bool straight = std::fabs(in.steer) < 0.15f;
  if (turning) Hold(indicators.get(), true);
  if (straight) Hold(indicators.get(), false);
}

// The air brake lets go with its hiss once the bus has come to a stand.
void BusSounds::FollowBrakes(float dt) {
  auto* vehicle = gameObject().GetComponent<platform::VehicleController>();
  if (!vehicle) return;
  const float speed = vehicle->speed();
  if (speed > 4) {
    moving_ = true;
    standing_ = 0;
  }
  if (!moving_ || speed > 0.5f) return;
  standing_ += dt;
  if (standing_ < 0.4f) return;
  moving_ = false;
  if (effects) effects->PlayOneShot(BrakeRelease(), 0.8f);
}

// Tyres squeal as the bus slides sideways in a bend, or under hard braking at speed.
void BusSounds::FollowTyres(float dt) {
  auto* vehicle = gameObject().GetComponent<platform::VehicleController>();
  platform::Rigidbody* body = vehicle ? vehicle->rigidbody() : nullptr;
  if (!vehicle || !body || !squeal) return;
  const float speed = vehicle->speed();
  const float sideways = speed / 3.6f * std::fabs(body->angularVelocity().y);  // m/s²
  const float braking = gear_ >= 0 ? vehicle->input().brake : vehicle->input().throttle;
  const float slide = std::max(
      std::clamp((sideways - 3.5f) / 3, 0.0f, 1.0f),
      std::clamp((braking - 0.7f) / 0.3f, 0.0f, 1.0f) * std::clamp((speed - 25) / 20, 0.0f, 1.0f));
  // Volume glides, so the squeal swells and dies away instead of switching.
  squeal->level += (slide - squeal->level) * std::min(1.0f, dt * 8);
  Hold(squeal.get(), squeal->level > 0.01f);
}

void BusSounds::FollowDoors() {
  auto* animator = gameObject().GetComponent<platform::Animator>();
  if (!animator) return;
  const bool open = animator->GetBool(doorParameter);
  if (open == doorOpen_) return;
  doorOpen_ = open;
  if (effects) effects->PlayOneShot(open ? DoorOpen() : DoorClose());
}

void BusSounds::OnCollisionEnter(const platform::Collision& contact) {
  const float closing = std::fabs(platform::Dot(contact.relativeVelocity, contact.normal));
  if (closing < kHitThreshold || contact.normal.y > 0.8f || lastHit_ < 0.15f || !effects) return;
  lastHit_ = 0;
  effects->PlayOneShot(CollisionThump(), std::clamp(closing / kHardHit, 0.15f, 1.0f));
}

void BusSounds::Hold(platform::AudioSource* loop, bool on) {
  if (!loop || on == loop->isPlaying()) return;
  if (on)
    loop->Play();
  else
    loop->Stop();
}

}  // namespace art::sound
