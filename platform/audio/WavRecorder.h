// Writes the mix to a 16-bit stereo WAV file as it is made: what a run sounded like, for people
// to listen to and for tools to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform {

class WavRecorder final : public AudioOutput {
 public:
  ~WavRecorder() override { Close(); }
  // False with `error` set when the file cannot be written.
  bool Open(const std::filesystem::path& file, int sampleRate, std::string& error);
  // Completes the header; the file is whole after this.
  void Close();
  void Write(std::span<const float> stereo) override;

  std::uint64_t frames() const { return frames_; }
  float peak() const { return peak_; }  // largest sample magnitude written, 0 .. 1

 private:
  std::ofstream file_;
  int rate_ = 0;
  std::uint64_t frames_ = 0;
  float peak_ = 0;
};

}  // namespace platform
