// The sound card: hands the game's mix to SDL2_mixer, which plays it at the card's own rate and
// format. Each frame's mix is made on the main thread and queued; the card's thread only takes
// from the queue. Without a sound device (or without the library) it logs one line and stays
// silent; the players keep their state either way.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/window/SdlLibrary.h"

namespace platform {

class MixerAudioDevice final : public AudioOutput {
 public:
  static constexpr std::size_t kQueueFrames = 16384;  // about 0.37 s
  // Mixed ahead of the card: two of its 1024-frame buffers and a frame of slack, about 60 ms.
  static constexpr std::size_t kAhead = 2 * 1024 + 600;

  MixerAudioDevice() = default;
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  // Opens the device and starts taking the engine's mix; false (logged) when there is no
  // device, in which case nothing is heard and nothing fails.
  bool Open(Engine& engine);
  // Stops taking the mix and closes the device.
  void Close();
  bool open() const { return mixer_ != nullptr; }
  // Frames mixed and not yet taken by the card.
  std::size_t queued() const { return written_.load() - read_.load(); }
  // Frames of mix handed over so far.
  std::uint64_t written() const { return written_.load(); }

  void Write(std::span<const float> stereo) override;
  std::size_t FramesWanted(std::size_t byClock) const override;
  bool paces() const override { return true; }

 private:
  static void Feed(void* self, Uint8* stream, int bytes);

  const MixerApi* mixer_ = nullptr;
  const SdlApi* sdl_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<std::int16_t> queue_ = std::vector<std::int16_t>(kQueueFrames * 2);
  std::atomic<std::uint64_t> written_{0}, read_{0};
};

}  // namespace platform
