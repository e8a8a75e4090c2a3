/*
 * Turns a car's movement between frames into an engine sound. Update measures speed from the
 * change of position, derives rpm and load from it, has Doppler scale the rpm, and hands both to
 * the voice that the engine player streams. It then counts how long the car has been blocked and
 * beeps once per hold-up.
 */
#include "art/sound/CarSound.h"

#include <algorithm>
#include <cmath>

#include "art/sound/WorldClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace art::sound {
namespace {

constexpr float kGearSpan = 5;        // m/s of road speed each gear covers
constexpr float kSpeedOfSound = 343;  // m/s

platform::AudioSource& Placed(platform::Scene& scene, platform::GameObject& car, const char* name,
                              float volume, float far) {
  auto& source = scene.CreateObject(name, &car).AddComponent<platform::AudioSource>();
  source.spatialBlend = 1;
  source.minDistance = 4;
  source.maxDistance = far;
  source.volume = volume;
  return source;
}

}  // namespace

CarSound& AddCarSound(platform::Scene& scene, platform::GameObject& car, std::uint32_t seed) {
  auto& sound = car.AddComponent<CarSound>();
  sound.voice = std::make_shared<EngineVoice>(CarPetrol(seed));
  auto& engine = Placed(scene, car, "CarEngine", 0.45f, 45);
  // The player and the component share one voice, so what Update sets is what the player renders.
  engine.stream = sound.voice;
  sound.engineSound = engine;
  sound.horn = Placed(scene, car, "CarHorn", 0.6f, 120);
  return sound;
}

void CarSound::Start() {
  TickOnlyIfHeard();
  // Without this the first Update would take the distance from the origin as one frame's travel.
  last_ = gameObject().transform().position();
  if (engineSound) engineSound->Play();
}

// A car coming closer sounds higher, one going away lower, as the distance changes.
float CarSound::Doppler(platform::Vec3 at, float dt) {
  const platform::Ears ears = engine().system<platform::AudioSystem>().ears();
  if (!ears.placed) return 1;
  const float distance = (at - ears.position).Length();
  // A negative lastDistance_ marks the first measurement, which has nothing to compare with. The
  // division relies on Update having turned away a dt of zero.
  const float receding = lastDistance_ < 0 ? 0 : (distance - lastDistance_) / dt;
  lastDistance_ = distance;
  // The clamp keeps a sudden jump in distance from bending the pitch beyond about 0.85 to 1.21.
  shift_ += (kSpeedOfSound / (kSpeedOfSound + std::clamp(receding, -60.0f, 60.0f)) - shift_) *
            std::min(1.0f, dt * 6);
  return shift_;
}

void CarSound::Update() {
  const float dt = engine().time().deltaTime;
  if (dt <= 0) return;
  const platform::Vec3 at = gameObject().transform().position();
  const float now = (at - last_).Length() / dt;
  last_ = at;
  const float before = speed_;
  speed_ += (now - speed_) * std::min(1.0f, dt * 4);
  // Each gear takes the engine from about 1,000 to 3,000 rpm; at a stand it idles.
  const float inGear = std::fmod(speed_, kGearSpan) / kGearSpan;
  // At 12 m/s the remainder is 2 of 5, so 0.4 of the gear and 1,800 rpm.
  const float rpm = speed_ < 0.5f ? 850 : 1000 + 2000 * inGear;
  // Gaining 1.5 m/s each second gives 0.5; slowing down clamps to 0, which leaves the voice its
  // base load of 0.15.
  const float load = std::clamp((speed_ - before) / dt / 3, 0.0f, 1.0f);
  voice->Set({rpm * Doppler(at, dt), 0.15f + 0.6f * load});

  heldFor_ = blocked && blocked() ? heldFor_ + dt : 0;
  // Only a break in the hold-up rearms the horn.
  if (heldFor_ == 0) honked_ = false;
  if (heldFor_ < honkAfter || honked_ || !horn) return;
  honked_ = true;
  horn->PlayOneShot(CarHorn());
}

}  // namespace art::sound
