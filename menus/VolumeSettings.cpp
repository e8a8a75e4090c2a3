/*
 * Lowers a stored volume by a quarter per tap and goes from silence back to full. Apply and Paint
 * both read the store, so Step must write the new value before calling them.
 */
#include "menus/VolumeSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "state/GameConfiguration.h"

namespace {

constexpr float kStep = 0.25f;
const char* const kNames[] = {"Master", "Music", "Effects"};

float Stored(VolumeSettings::Kind kind) {
  // A missing key counts as full volume, and stored values outside 0 to 1 are clamped.
  return std::clamp(GameConfiguration::GetFloatKeyValue(VolumeSettings::Keys[kind], 1.0f), 0.0f,
                    1.0f);
}

}  // namespace

void VolumeSettings::Apply(platform::Engine& engine) {
  platform::AudioMixer& mixer = engine.system<platform::AudioSystem>().mixer();
  mixer.masterVolume = Stored(Master);
  mixer.musicVolume = Stored(Music);
  mixer.effectsVolume = Stored(Effects);
}

void VolumeSettings::Start() {
  Paint();
}

void VolumeSettings::Step(Kind kind) {
  // For 0.6, 2.4 quarters round up to 3, less one is 2, giving 0.5; 0.25 gives 0, and 0 gives 1.
  const float now = Stored(kind);
  // Steps are counted in whole quarters, so a stored value between them lands on one.
  const float next = now <= 0.001f ? 1.0f : std::max(0.0f, std::ceil(now / kStep) - 1) * kStep;
  GameConfiguration::SetFloatKeyValue(Keys[kind], next);
  Apply(engine());
  Paint();
}

void VolumeSettings::Paint() {
  // `kind` indexes Captions, Keys and kNames alike, so their orders must agree.
  for (int kind = Master; kind <= Effects; ++kind) {
    auto* caption = Captions[static_cast<std::size_t>(kind)].get();
    if (!caption) continue;
    const int percent = static_cast<int>(std::lround(Stored(static_cast<Kind>(kind)) * 100));
    caption->text = std::string(kNames[kind]) + " " + std::to_string(percent) + "%";
  }
}
