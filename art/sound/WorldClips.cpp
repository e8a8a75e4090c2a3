/*
 * Synthesises the town's sounds from sine tones and filtered noise, with no recorded samples. Each
 * render function computes a clip of a given length sample by sample; noise, filters and running
 * phases carry state from one sample to the next, so the samples have to be produced in order. The
 * public functions pass a renderer to Lazy for one-shots or LazyLoop for loops, and keep the
 * result in a function static so that later calls return the same clip. One-shot renderers call
 * Finish on their samples themselves, while loop renderers return theirs as rendered.
 */
#include "art/sound/WorldClips.h"

#include <array>

#include "art/sound/Dsp.h"

namespace art::sound {
namespace {

std::vector<float> RenderFuelPump(float seconds) {
  Noise noise(41);
  BandPass flow(900, 0.6f);
  return Render(seconds, [&](std::size_t, float t) {
    float hum = std::sin(kTwoPi * 100 * t) + 0.5f * std::sin(kTwoPi * 200 * t) +
                0.2f * std::sin(kTwoPi * 300 * t);
    return 0.5f * hum + 1.4f * flow(noise.Next());
  });
}

std::vector<float> RenderWashBrushes(float seconds) {
  Noise noise(42);
  BandPass swish(1800, 0.8f);
  LowPass soft(6000);
  return Render(seconds, [&](std::size_t, float t) {
    // Two brushes turning at 1.5 turns a second, each sweep a swell of bristle noise.
    float sweep = 0.55f + 0.45f * std::sin(kTwoPi * 1.5f * t);
    // Spray stays outside the sweep factor, so water is still heard when the brushes are at their
    // quietest, 0.1 of full swell.
    float spray = soft(noise.Next()) * 0.5f;
    return swish(noise.Next()) * sweep * 1.6f + spray;
  });
}

std::vector<float> RenderRain(float seconds) {
  Noise noise(43);
  LowPass hush(4500);
  BandPass drop(2500, 2);
  return Render(seconds, [&](std::size_t, float) {
    // A drop is a one-sample impulse; the band-pass it feeds rings briefly and gives it its sound.
    float patter = noise.Next() > 0.9985f ? 1.0f : 0.0f;  // about 65 drops a second
    return hush(noise.Next()) * 0.6f + drop(patter) * 4;
  });
}

std::vector<float> RenderWind(float seconds) {
  Noise noise(44);
  BandPass howl(400, 1.2f);
  return Render(seconds, [&](std::size_t, float t) {
    // Two unrelated periods, 4 s and 2.7 s, make the gusts uneven. The product of sines stays
    // within -1 to 1, so gust runs from 0.2 to 1.
    float gust = 0.6f + 0.4f * std::sin(kTwoPi * t / 4.0f) * std::sin(kTwoPi * t / 2.7f);
    // Pitch follows strength: the centre moves between 350 and 550 Hz as the same gust scales the
    // loudness.
    howl.Set(300 + 250 * gust, 1.2f);
    return howl(noise.Next()) * gust;
  });
}

std::vector<float> RenderCityBed(float seconds) {
  Noise noise(45);
  LowPass far(180), farther(60);
  BandPass tyres(700, 0.5f);
  return Render(seconds, [&](std::size_t, float t) {
    // Traffic a few streets away: a low roar that swells as cars pass, and their tyres.
    float pass = 0.7f + 0.3f * std::sin(kTwoPi * t / 5.0f + std::sin(kTwoPi * t / 2.5f));
    return (farther(far(noise.Next())) * 14 + tyres(noise.Next()) * 0.15f) * pass;
  });
}

std::vector<float> MakeBird(int variant, float seconds) {
  // A zero note is a rest, so the second phrase has only two chirps.
  constexpr std::array<std::array<float, 3>, 3> kPhrases{
      {{3800, 5200, 4400}, {5600, 4200, 0}, {4400, 4900, 5400}}};
  const auto& notes = kPhrases[static_cast<std::size_t>(variant % 3)];
  float phase = 0;
  auto s = Render(seconds, [&](std::size_t, float t) {
    // Each note has a 0.13 s slot, 0.08 s of sound and then a gap: t = 0.30 gives n = 2 and local
    // = 0.04, mid-chirp.
    int n = static_cast<int>(t / 0.13f);
    float local = t - n * 0.13f;
    // The n >= 3 test must come first, as it keeps the lookup inside the three notes for the rest
    // of the clip.
    if (n >= 3 || notes[static_cast<std::size_t>(n)] == 0 || local > 0.08f) return 0.0f;
    float hz = notes[static_cast<std::size_t>(n)] * (1 + 0.25f * local / 0.08f);  // a rising chirp
    // Phase is summed per sample because the pitch glides; multiplying the changing hz by t would
    // bend the pitch wrongly.
    phase += hz / kRate;
    float env = std::sin(3.14159f * local / 0.08f);
    return std::sin(kTwoPi * phase) * env * env;
  });
  Finish(s, 0.25f);
  return s;
}

std::vector<float> MakeFootstep(int variant, float seconds) {
  Noise noise(static_cast<std::uint32_t>(50 + variant));
  LowPass heel(500 + 150 * variant);
  BandPass scuff(2200, 1);
  auto s = Render(seconds, [&](std::size_t, float t) {
    // The heel's thud dies away faster than the scuff, which is left as the tail of the step.
    return heel(noise.Next()) * 3 * std::exp(-t / 0.025f) +
           scuff(noise.Next()) * 0.4f * std::exp(-t / 0.04f);
  });
  Finish(s, 0.3f);
  return s;
}

std::vector<float> MakeCarHorn(float seconds) {
  auto s = Render(seconds, [](std::size_t, float t) {
    float sum = 0;
    for (int k = 1; k <= 6; ++k) sum += std::sin(kTwoPi * 415 * k * t) / k;
    return sum * std::min(1.0f, t / 0.01f);
  });
  Finish(s, 0.45f, 0.02f);
  return s;
}

// Each "ha" is a voiced burst: harmonics of a pitch that falls, under a smooth swell, through
// a vowel's two formants, with a little breath.
std::vector<float> MakeBabyLaugh(float seconds) {
  Noise breath(46);
  BandPass low(900, 2), high(2600, 3);
  double phase = 0;
  auto s = Render(seconds, [&](std::size_t, float t) {
    const int n = static_cast<int>(t / 0.16f);
    const float local = t - n * 0.16f;
    // Between bursts the filters are fed silence instead of being skipped, so their resonance
    // rings out without a click.
    if (n >= 5 || local > 0.1f) return low(0) + high(0);
    // Each burst starts 25 Hz lower, from 520 down to 420, and drops by a fifth while it lasts:
    // the first ends at 416 Hz.
    const float hz = (520 - 25 * n) * (1 - 0.2f * local / 0.1f);
    phase += hz / kRate;
    float voiced = 0;
    for (int k = 1; k <= 8; ++k) voiced += std::sin(kTwoPi * k * static_cast<float>(phase)) / k;
    const float swell = std::sin(3.14159f * local / 0.1f);
    const float x = (voiced + 0.3f * breath.Next()) * swell * swell;
    return low(x) * 1.5f + high(x);
  });
  Finish(s, 0.35f);
  return s;
}

platform::AudioClipRef Bird(int variant) {
  // The variant is captured by value because rendering can happen after this function has
  // returned.
  return Lazy("bird", 0.5f, [variant](float seconds) { return MakeBird(variant, seconds); });
}

platform::AudioClipRef Step(int variant) {
  return Lazy("footstep", 0.16f,
              [variant](float seconds) { return MakeFootstep(variant, seconds); });
}

}  // namespace

platform::AudioClipRef BabyLaugh() {
  static const auto clip = Lazy("baby_laugh", 1.2f, MakeBabyLaugh);
  return clip;
}

platform::AudioClipRef FuelPump() {
  static const auto clip = LazyLoop("fuel_pump", 2.3f, 0.3f, 0.4f, RenderFuelPump);
  return clip;
}
platform::AudioClipRef WashBrushes() {
  static const auto clip = LazyLoop("wash_brushes", 4.5f, 0.5f, 0.45f, RenderWashBrushes);
  return clip;
}
platform::AudioClipRef Rain() {
  static const auto clip = LazyLoop("rain", 5.5f, 0.5f, 0.35f, RenderRain);
  return clip;
}
platform::AudioClipRef Wind() {
  static const auto clip = LazyLoop("wind", 8.5f, 1.0f, 0.35f, RenderWind);
  return clip;
}
platform::AudioClipRef CityBed() {
  static const auto clip = LazyLoop("city_bed", 10.5f, 1.0f, 0.3f, RenderCityBed);
  return clip;
}
platform::AudioClipRef BirdChirp(int variant) {
  static const std::array<platform::AudioClipRef, 3> clips{Bird(0), Bird(1), Bird(2)};
  // Adding 3 before the second remainder keeps negative variants in range: -1 gives -1, then 2,
  // then index 2.
  return clips[static_cast<std::size_t>(((variant % 3) + 3) % 3)];
}
platform::AudioClipRef Footstep(int variant) {
  static const std::array<platform::AudioClipRef, 3> clips{Step(0), Step(1), Step(2)};
  return clips[static_cast<std::size_t>(((variant % 3) + 3) % 3)];
}
platform::AudioClipRef CarHorn() {
  static const auto clip = Lazy("car_horn", 0.45f, MakeCarHorn);
  return clip;
}

}  // namespace art::sound
