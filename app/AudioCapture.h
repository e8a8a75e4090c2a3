// --audio-out: the run's whole mix, written to a WAV file for as long as this lives, and one
// log line at the end with its length and peak.
#pragma once

#include <filesystem>

#include "platform/audio/WavRecorder.h"
#include "platform/core/Engine.h"

namespace app {

class AudioCapture {
 public:
  // An empty `file` captures nothing; one that cannot be written says so in the log.
  AudioCapture(platform::Engine& engine, std::filesystem::path file);
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

 private:
  platform::Engine& engine_;
  std::filesystem::path file_;
  platform::WavRecorder wav_;
  bool open_ = false;
};

}  // namespace app
