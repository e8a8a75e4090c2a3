// The sound card: makes the audio players heard through SDL2_mixer, with clips synthesised
// from their names. Without a sound device (or without the library) it logs one line and
// stays silent; the players keep their state either way.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/window/SdlLibrary.h"

namespace platform {

class MixerAudioDevice final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  MixerAudioDevice() = default;
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  // Opens the device and becomes the engine's audio backend; false (logged) when there is no
  // device, in which case nothing is heard and nothing fails.
  bool Open(Engine& engine);
  // Stops every sound, hands the engine back its silence and closes the device.
  void Close();
  bool open() const { return mixer_ != nullptr; }
  // Sounds the mixer is playing right now, paused ones included, and of those the paused.
  int soundsPlaying() const;
  int soundsPaused() const;

  // Follows the players' volumes and pauses, and ends sounds whose player is gone; once per
  // frame, after the engine's step.
  void Sync();

  void Started(const AudioSource& source, const AudioClip& clip, bool oneShot) override;
  void Stopped(const AudioSource& source) override;
  void SetPaused(bool paused) override;

 private:
  struct Sound {
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct Playing {
    Handle<AudioSource> source;
    bool oneShot = false;
    float lastPosition = -1;  // of the main clip at the last Sync
  };

  void FollowPause(int channel, Playing& playing);

  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void Halt(int channel);

  const MixerApi* mixer_ = nullptr;
  const SdlApi* sdl_ = nullptr;
  Engine* engine_ = nullptr;
  int rate_ = 44100, outputChannels_ = 2;
  std::map<std::string, std::unique_ptr<Sound>> sounds_;  // by clip name and length
  std::vector<Playing> channels_ = std::vector<Playing>(kChannels);
};

}  // namespace platform
