/*
 * Plays the town's background sound and lets the weather mix it. AddAmbience hangs four sources
 * under one object, and Start sets the bed, rain and wind playing. From then on Update only picks
 * a target level for each from the current weather, and Fade moves it there, so these loops are
 * never restarted. Birds work differently: a countdown fires single chirps.
 */
#include "art/sound/Ambience.h"

#include <algorithm>

#include "art/sound/WorldClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/weather/SkyAndWeather.h"

namespace art::sound {
namespace {

platform::AudioSource& Loop(platform::Scene& scene, platform::GameObject& root, const char* name,
                            const platform::AudioClipRef& clip, float volume) {
  auto& source = scene.CreateObject(name, &root).AddComponent<platform::AudioSource>();
  source.clip = clip;
  // Without a clip, as for the birds, the source serves only for one-shots and has nothing to
  // loop.
  source.loop = clip != nullptr;
  source.volume = volume;
  source.level = 0;  // the weather fades it in
  return source;
}

}  // namespace

Ambience& AddAmbience(platform::Scene& scene) {
  platform::GameObject& root = scene.CreateObject("Ambience");
  auto& ambience = root.AddComponent<Ambience>();
  ambience.bed = Loop(scene, root, "CityBed", CityBed(), 0.5f);
  ambience.rain = Loop(scene, root, "Rain", Rain(), 0.6f);
  ambience.wind = Loop(scene, root, "Wind", Wind(), 0.5f);
  ambience.birds = Loop(scene, root, "Birds", nullptr, 0.5f);
  // No fade touches this source, so the zero level Loop gave it has to be raised here.
  ambience.birds->level = 1;
  return ambience;
}

void Ambience::Start() {
  TickOnlyIfHeard();
  for (auto* loop : {bed.get(), rain.get(), wind.get()})
    if (loop) loop->Play();
}

void Ambience::Update() {
  const float dt = engine().time().deltaTime;
  using platform::weather::Precipitation;
  auto* sky = platform::weather::SkyAndWeather::instance.get();
  platform::weather::WeatherPreset weather;
  // Without a sky the preset's default values stand in for the weather.
  if (sky) weather = sky->look().weather;
  const bool raining = weather.precipitation == Precipitation::Rain;
  const bool snowing = weather.precipitation == Precipitation::Snow;
  Fade(bed.get(), 1, dt);
  // Even the lightest rain is kept audible: an amount of 0.1 still aims for 0.4.
  Fade(rain.get(), raining ? std::max(0.4f, weather.precipitationAmount) : 0, dt);
  Fade(wind.get(), snowing || weather.cloudCover > 0.8f ? 1 : 0, dt);
  // Birds sing in fair daylight, now and then.
  const bool fair = weather.precipitation == Precipitation::None && weather.lightIntensity > 0.6f;
  nextBird_ -= dt;
  if (nextBird_ > 0) return;
  // The countdown restarts in foul weather too, so after it clears the first chirp waits for the
  // current one to run out.
  nextBird_ = 2.5f + 5 * (0.5f + 0.5f * chance_.Next());
  if (fair && birds) birds->PlayOneShot(BirdChirp(bird_++), 0.6f + 0.4f * chance_.Next());
}

// Loops glide to their level over about two seconds.
void Ambience::Fade(platform::AudioSource* loop, float target, float dt) {
  if (!loop) return;
  // Each frame closes part of the gap, 5% for a frame of 0.1 s; the cap keeps a frame longer than
  // 2 s from overshooting the target.
  loop->level += (target - loop->level) * std::min(1.0f, dt * 0.5f);
}

}  // namespace art::sound
