// A live voice: makes its samples as it plays, from state that its owner updates each frame
// (an engine from its rpm and load, rain from the weather).
#pragma once

#include <span>

namespace platform {

class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Writes the next `mono.size()` samples, each in -1 .. 1.
  virtual void Render(std::span<float> mono, int sampleRate) = 0;
};

}  // namespace platform
