#include "platform/audio/AudioClip.h"

#include "platform/audio/OggReader.h"

namespace platform {

AudioClipRef MakeClip(std::string name, SampleBuffer samples, bool seamless) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.length = static_cast<float>(samples.frames()) / static_cast<float>(samples.sampleRate);
  clip.samples = std::make_shared<const SampleBuffer>(std::move(samples));
  clip.seamless = seamless;
  return std::make_shared<const AudioClip>(std::move(clip));
}

AudioClipRef MakeFileClip(std::string name, const std::filesystem::path& file, bool seamless,
                          std::string& error) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.seamless = seamless;
  auto reader = OggReader::Open(file, error);
  if (!reader) {
    clip.length = 0;
    clip.samples = std::make_shared<const SampleBuffer>();
    return std::make_shared<const AudioClip>(std::move(clip));
  }
  clip.length = static_cast<float>(reader->frames()) / static_cast<float>(reader->sampleRate());
  clip.file = file;
  return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace platform
