/*
 * Builds immutable, shared clips from ready samples, a maker function or a file, working out each
 * length up front so that nothing need be decoded or made for it.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/OggReader.h"

namespace platform {

// Ready samples have no maker and are returned as they are. Concurrent first callers wait until
// the buffer is filled.
const SampleBuffer& ClipSamples::get() const {
  std::call_once(made_, [this] {
    if (!make_) return;
    buffer_ = make_();
    // Frees whatever the maker had captured.
    make_ = nullptr;
  });
  return buffer_;
}

AudioClipRef MakeClip(std::string name, SampleBuffer samples, bool seamless) {
  AudioClip clip;
  clip.name = std::move(name);
  // Must come before the samples are moved away. 88200 stereo values are 44100 frames, one second
  // at 44100.
  clip.length = static_cast<float>(samples.frames()) / static_cast<float>(samples.sampleRate);
  clip.samples = std::make_shared<const ClipSamples>(std::move(samples));
  clip.seamless = seamless;
  return std::make_shared<const AudioClip>(std::move(clip));
}

AudioClipRef MakeLazyClip(std::string name, std::size_t frames, int sampleRate, bool seamless,
                          std::function<SampleBuffer()> make) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.length = static_cast<float>(frames) / static_cast<float>(sampleRate);
  clip.samples = std::make_shared<const ClipSamples>(std::move(make));
  clip.seamless = seamless;
  return std::make_shared<const AudioClip>(std::move(clip));
}

AudioClipRef MakeFileClip(std::string name, const std::filesystem::path& file, bool seamless,
                          std::string& error) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.seamless = seamless;
  const auto info = OggReader::Probe(file, error);
  if (!info) {
    clip.length = 0;
    // An empty buffer, not a null pointer, sets this clip apart from one with only a name.
    clip.samples = std::make_shared<const ClipSamples>(SampleBuffer{});
    return std::make_shared<const AudioClip>(std::move(clip));
  }
  clip.length = static_cast<float>(info->frames) / static_cast<float>(info->sampleRate);
  clip.file = file;
  return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace platform
