// Mixes the players' clips and live voices into stereo: bus and master volumes, placed sounds
// faded by distance and panned, every change of volume ramped so that nothing clicks, and a
// limiter on the sum so that nothing clips. It renders on request, into any buffer: the sound
// card, a WAV file and tests hear the same mix.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OggReader.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

// Where placed sounds are heard from.
struct Ears {
  bool placed = false;  // false: no listener, placed sounds play as if beside the player
  Vec3 position;
  Vec3 right{1, 0, 0};
};

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kCeiling = 0.891f;  // -1 dBFS: the limiter keeps every peak below

  float masterVolume = 1;
  float musicVolume = 1;
  float effectsVolume = 1;
  void SetMuted(AudioBus bus, bool muted) { muted_[Index(bus)] = muted; }
  bool muted(AudioBus bus) const { return muted_[Index(bus)]; }

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Adds the next frames of every player in `sources` to `stereo` (interleaved, zeroed by the
  // caller). `paused` is the global audio pause: everything fades to silence and holds.
  void Render(const std::vector<AudioSource*>& sources, const Ears& ears, bool paused,
              std::span<float> stereo);

 private:
  struct Voice;
  static int Index(AudioBus bus) { return bus == AudioBus::Music ? 1 : 0; }

  void Follow(const std::vector<AudioSource*>& sources, bool paused);
  void Start(AudioSource& source, const AudioClipRef& clip, std::uint64_t shot, float volume);
  void Target(Voice& voice, const Ears& ears, bool paused) const;
  static bool Wraps(const Voice& voice);
  void Fill(Voice& voice, std::size_t frames, int channels);
  void Play(Voice& voice, std::size_t frames);
  void Limit(std::span<float> stereo);
  std::shared_ptr<const SampleBuffer> SamplesFor(const AudioClip& clip);

  std::vector<std::unique_ptr<Voice>> voices_;
  std::map<std::string, std::shared_ptr<const SampleBuffer>> named_;  // name-only clips
  std::uint64_t lastShot_ = 0;
  bool muted_[2] = {false, false};
  float limiterGain_ = 1;
  std::vector<float> scratch_;
  std::span<float> out_;
};

}  // namespace platform
