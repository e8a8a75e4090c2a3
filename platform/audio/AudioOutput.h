// Where the mixed sound goes: the sound card, a WAV file, a test's buffer.
#pragma once

#include <cstddef>
#include <span>

namespace platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Interleaved stereo frames at the mixer's rate, each sample in -1 .. 1.
  virtual void Write(std::span<const float> stereo) = 0;
  // How many frames to mix now, given that the elapsed time asks for `byClock`. A sound card
  // answers with what keeps its queue short (so a press is heard at once); files take the
  // clock's count.
  virtual std::size_t FramesWanted(std::size_t byClock) const { return byClock; }
  // True when FramesWanted follows the output's own clock rather than the game's.
  virtual bool paces() const { return false; }
};

}  // namespace platform
