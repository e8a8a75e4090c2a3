// Where the mixed sound goes: the sound card, a WAV file, a test's buffer.
#pragma once

#include <span>

namespace platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Interleaved stereo frames at the mixer's rate, each sample in -1 .. 1.
  virtual void Write(std::span<const float> stereo) = 0;
};

}  // namespace platform
