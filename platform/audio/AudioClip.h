// A sound asset: samples made in code, an Ogg Vorbis file streamed from disk, or only a name
// (the tone synth then makes a stand-in from it), and its length.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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

// A clip's samples, ready or made the first time they are asked for (once, from any thread):
// a sound handed out at start-up costs neither time nor memory until it is heard.
class ClipSamples {
 public:
  explicit ClipSamples(SampleBuffer ready) : buffer_(std::move(ready)) {}
  explicit ClipSamples(std::function<SampleBuffer()> make) : make_(std::move(make)) {}

  const SampleBuffer& get() const;

 private:
  mutable std::once_flag made_;
  mutable std::function<SampleBuffer()> make_;
  mutable SampleBuffer buffer_;
};

struct AudioClip {
  std::string name;
  float length = 1;  // seconds
  std::shared_ptr<const ClipSamples> samples;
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

// A clip of `frames` at `sampleRate` whose samples `make` returns (exactly that many frames)
// when it is first heard.
AudioClipRef MakeLazyClip(std::string name, std::size_t frames, int sampleRate, bool seamless,
                          std::function<SampleBuffer()> make);

// The file's clip, its length read from the file; a file that cannot be read gives a silent
// clip of that name, and the error says why.
AudioClipRef MakeFileClip(std::string name, const std::filesystem::path& file, bool seamless,
                          std::string& error);

}  // namespace platform
