/*
 * Turns a clip name into sound by formula: VoiceFor picks a voice from words in the name, and
 * Synthesize evaluates that voice at each sample time, fades the ends and scales to 16 bits. No
 * state is kept and no random numbers are drawn, so equal arguments give equal samples.
 */
#include "platform/audiodevice/ToneSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace platform {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kFade = 0.005f;  // seconds of fade at each end

// Equal temperament: 12 semitones double the pitch, so 0 gives 440 Hz, 12 gives 880 and -12 gives
// 220.
float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

float Square(float phase) {
  return std::sin(phase) >= 0 ? 1.0f : -1.0f;
}

// Sound of one voice at time `t` of a clip `length` seconds long, in -1 .. 1.
float Sample(Voice voice, float t, float length) {
  switch (voice) {
    case Voice::Click:
      return std::sin(kTwoPi * 1800 * t) * std::exp(-t * 60);
    case Voice::Horn:  // two reedy tones a major third apart, like a bus's twin horn
      return 0.5f * (Square(kTwoPi * 311 * t) + Square(kTwoPi * 392 * t)) * 0.6f;
    case Voice::Chime:
      return std::sin(kTwoPi * Note(7) * t) * std::exp(-t * 6);
    case Voice::Laugh: {  // bursts of a falling vowel
      // Time within the current 0.18 s burst: 0.12 s of sound, then a 0.06 s gap.
      float burst = std::fmod(t, 0.18f);
      return std::sin(kTwoPi * (520 - 900 * burst) * t) * (burst < 0.12f ? 1.0f : 0.0f);
    }
    case Voice::Fanfare:
    case Voice::Fail: {
      constexpr std::array<int, 4> up{0, 4, 7, 12}, down{7, 4, 1, -5};
      const auto& steps = voice == Voice::Fanfare ? up : down;
      float step = length / steps.size();
      // A 2 s clip has 0.5 s steps, so t = 0.6 plays step 1, 0.1 s in. The cap keeps the index
      // inside the table if the division rounds up to 4 near the end.
      auto i = std::min<std::size_t>(static_cast<std::size_t>(t / step), steps.size() - 1);
      float local = t - i * step;
      return std::sin(kTwoPi * Note(steps[i]) * t) * std::exp(-local * 3);
    }
    case Voice::Music: {  // a calm eight-note loop with a bass line, 120 beats a minute
      constexpr std::array<int, 8> melody{0, 4, 7, 4, 2, 5, 9, 5};
      constexpr float kBeat = 0.5f;
      auto beat = static_cast<std::size_t>(t / kBeat);
      float local = t - beat * kBeat;
      float lead = std::sin(kTwoPi * Note(melody[beat % melody.size()]) * t) * std::exp(-local * 4);
      // beat / 4 * 4 rounds down to a multiple of four, so the bass holds entry 0 for beats 0 to 3
      // and entry 4 for beats 4 to 7, two octaves down.
      float bass = std::sin(kTwoPi * Note(melody[(beat / 4 * 4) % melody.size()] - 24) * t);
      return 0.6f * lead + 0.3f * bass;
    }
    case Voice::Beep:
      break;
  }
  return std::sin(kTwoPi * 660 * t) * std::exp(-t * 8);
}

}  // namespace

Voice VoiceFor(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  // The first match wins, so the order of the tests matters: "win_loop" is Music because loop is
  // tested before win.
  if (has("horn")) return Voice::Horn;
  if (has("music") || has("song") || has("loop")) return Voice::Music;
  if (has("click")) return Voice::Click;
  if (has("complete") || has("win") || has("jingle")) return Voice::Fanfare;
  if (has("fail") || has("lose")) return Voice::Fail;
  if (has("laugh")) return Voice::Laugh;
  if (has("special") || has("coin") || has("reward")) return Voice::Chime;
  return Voice::Beep;
}

std::vector<std::int16_t> Synthesize(std::string_view clipName, float seconds, int sampleRate) {
  Voice voice = VoiceFor(clipName);
  float length = std::clamp(seconds, 0.0f, kMaxSynthSeconds);
  auto count = static_cast<std::size_t>(length * sampleRate);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / sampleRate;
    // Rises from 0 to 1 over the first 5 ms and falls back over the last 5: at t = 0.001 the
    // factor is 0.2.
    float edge = std::min({1.0f, t / kFade, (length - t) / kFade});
    float value = std::clamp(Sample(voice, t, length) * edge * 0.5f, -1.0f, 1.0f);
    samples[i] = static_cast<std::int16_t>(value * 32767);
  }
  return samples;
}

}  // namespace platform
