#include "art/sound/WorldClips.h"

#include <array>

#include "art/sound/Dsp.h"

namespace art::sound {
namespace {

platform::AudioClipRef MakeFuelPump() {
  Noise noise(41);
  BandPass flow(900, 0.6f);
  auto s = Render(2.3f, [&](std::size_t, float t) {
    float hum = std::sin(kTwoPi * 100 * t) + 0.5f * std::sin(kTwoPi * 200 * t) +
                0.2f * std::sin(kTwoPi * 300 * t);
    return 0.5f * hum + 1.4f * flow(noise.Next());
  });
  s = Seamless(std::move(s), 0.3f);
  Level(s, 0.4f);
  return Clip("fuel_pump", std::move(s), true);
}

platform::AudioClipRef MakeWashBrushes() {
  Noise noise(42);
  BandPass swish(1800, 0.8f);
  LowPass soft(6000);
  auto s = Render(4.5f, [&](std::size_t, float t) {
    // Two brushes turning at 1.5 turns a second, each sweep a swell of bristle noise.
    float sweep = 0.55f + 0.45f * std::sin(kTwoPi * 1.5f * t);
    float spray = soft(noise.Next()) * 0.5f;
    return swish(noise.Next()) * sweep * 1.6f + spray;
  });
  s = Seamless(std::move(s), 0.5f);
  Level(s, 0.45f);
  return Clip("wash_brushes", std::move(s), true);
}

platform::AudioClipRef MakeRain() {
  Noise noise(43);
  LowPass hush(4500);
  BandPass drop(2500, 2);
  auto s = Render(5.5f, [&](std::size_t, float) {
    float patter = noise.Next() > 0.9985f ? 1.0f : 0.0f;  // about 65 drops a second
    return hush(noise.Next()) * 0.6f + drop(patter) * 4;
  });
  s = Seamless(std::move(s), 0.5f);
  Level(s, 0.35f);
  return Clip("rain", std::move(s), true);
}

platform::AudioClipRef MakeWind() {
  Noise noise(44);
  BandPass howl(400, 1.2f);
  auto s = Render(8.5f, [&](std::size_t, float t) {
    float gust = 0.6f + 0.4f * std::sin(kTwoPi * t / 4.0f) * std::sin(kTwoPi * t / 2.7f);
    howl.Set(300 + 250 * gust, 1.2f);
    return howl(noise.Next()) * gust;
  });
  s = Seamless(std::move(s), 1.0f);
  Level(s, 0.35f);
  return Clip("wind", std::move(s), true);
}

platform::AudioClipRef MakeCityBed() {
  Noise noise(45);
  LowPass far(180), farther(60);
  BandPass tyres(700, 0.5f);
  auto s = Render(10.5f, [&](std::size_t, float t) {
    // Traffic a few streets away: a low roar that swells as cars pass, and their tyres.
    float pass = 0.7f + 0.3f * std::sin(kTwoPi * t / 5.0f + std::sin(kTwoPi * t / 2.5f));
    return (farther(far(noise.Next())) * 14 + tyres(noise.Next()) * 0.15f) * pass;
  });
  s = Seamless(std::move(s), 1.0f);
  Level(s, 0.3f);
  return Clip("city_bed", std::move(s), true);
}

platform::AudioClipRef MakeBird(int variant) {
  constexpr std::array<std::array<float, 3>, 3> kPhrases{
      {{3800, 5200, 4400}, {5600, 4200, 0}, {4400, 4900, 5400}}};
  const auto& notes = kPhrases[static_cast<std::size_t>(variant % 3)];
  float phase = 0;
  auto s = Render(0.5f, [&](std::size_t, float t) {
    int n = static_cast<int>(t / 0.13f);
    float local = t - n * 0.13f;
    if (n >= 3 || notes[static_cast<std::size_t>(n)] == 0 || local > 0.08f) return 0.0f;
    float hz = notes[static_cast<std::size_t>(n)] * (1 + 0.25f * local / 0.08f);  // a rising chirp
    phase += hz / kRate;
    float env = std::sin(3.14159f * local / 0.08f);
    return std::sin(kTwoPi * phase) * env * env;
  });
  Finish(s, 0.25f);
  return Clip("bird", std::move(s));
}

platform::AudioClipRef MakeFootstep(int variant) {
  Noise noise(static_cast<std::uint32_t>(50 + variant));
  LowPass heel(500 + 150 * variant);
  BandPass scuff(2200, 1);
  auto s = Render(0.16f, [&](std::size_t, float t) {
    return heel(noise.Next()) * 3 * std::exp(-t / 0.025f) +
           scuff(noise.Next()) * 0.4f * std::exp(-t / 0.04f);
  });
  Finish(s, 0.3f);
  return Clip("footstep", std::move(s));
}

platform::AudioClipRef MakeCarHorn() {
  auto s = Render(0.45f, [](std::size_t, float t) {
    float sum = 0;
    for (int k = 1; k <= 6; ++k) sum += std::sin(kTwoPi * 415 * k * t) / k;
    return sum * std::min(1.0f, t / 0.01f);
  });
  Finish(s, 0.45f, 0.02f);
  return Clip("car_horn", std::move(s));
}

// Each "ha" is a voiced burst: harmonics of a pitch that falls, under a smooth swell, through
// a vowel's two formants, with a little breath.
platform::AudioClipRef MakeBabyLaugh() {
  Noise breath(46);
  BandPass low(900, 2), high(2600, 3);
  double phase = 0;
  auto s = Render(1.2f, [&](std::size_t, float t) {
    const int n = static_cast<int>(t / 0.16f);
    const float local = t - n * 0.16f;
    if (n >= 5 || local > 0.1f) return low(0) + high(0);
    const float hz = (520 - 25 * n) * (1 - 0.2f * local / 0.1f);
    phase += hz / kRate;
    float voiced = 0;
    for (int k = 1; k <= 8; ++k) voiced += std::sin(kTwoPi * k * static_cast<float>(phase)) / k;
    const float swell = std::sin(3.14159f * local / 0.1f);
    const float x = (voiced + 0.3f * breath.Next()) * swell * swell;
    return low(x) * 1.5f + high(x);
  });
  Finish(s, 0.35f);
  return Clip("baby_laugh", std::move(s));
}

}  // namespace

platform::AudioClipRef BabyLaugh() {
  static const auto clip = MakeBabyLaugh();
  return clip;
}

platform::AudioClipRef FuelPump() {
  static const auto clip = MakeFuelPump();
  return clip;
}
platform::AudioClipRef WashBrushes() {
  static const auto clip = MakeWashBrushes();
  return clip;
}
platform::AudioClipRef Rain() {
  static const auto clip = MakeRain();
  return clip;
}
platform::AudioClipRef Wind() {
  static const auto clip = MakeWind();
  return clip;
}
platform::AudioClipRef CityBed() {
  static const auto clip = MakeCityBed();
  return clip;
}
platform::AudioClipRef BirdChirp(int variant) {
  static const std::array<platform::AudioClipRef, 3> clips{MakeBird(0), MakeBird(1), MakeBird(2)};
  return clips[static_cast<std::size_t>(((variant % 3) + 3) % 3)];
}
platform::AudioClipRef Footstep(int variant) {
  static const std::array<platform::AudioClipRef, 3> clips{MakeFootstep(0), MakeFootstep(1),
                                                           MakeFootstep(2)};
  return clips[static_cast<std::size_t>(((variant % 3) + 3) % 3)];
}
platform::AudioClipRef CarHorn() {
  static const auto clip = MakeCarHorn();
  return clip;
}

}  // namespace art::sound
