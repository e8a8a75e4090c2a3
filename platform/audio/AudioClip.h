// A sound asset: samples made in code, an Ogg Vorbis file streamed from disk, or only a name
// (the tone synth then makes a stand-in from it), and its length.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Sample frames at a rate, interleaved when there are two channels.
struct SampleBuffer {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;
  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

struct AudioClip {
  std::string name;
  float length = 1;  // seconds
  std::shared_ptr<const SampleBuffer> samples;
  std::filesystem::path file;  // Ogg Vorbis, decoded as it plays
  // Its end leads straight back into its start: a clip restarted the moment it ends goes on
  // without a seam.
  bool seamless = false;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length, {}, {}, false});
}

AudioClipRef MakeClip(std::string name, SampleBuffer samples, bool seamless = false);

// The file's clip, its length read from the file; a file that cannot be read gives a silent
// clip of that name, and the error says why.
AudioClipRef MakeFileClip(std::string name, const std::filesystem::path& file, bool seamless,
                          std::string& error);

}  // namespace platform
