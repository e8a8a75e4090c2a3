#include "platform/audiodevice/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {
namespace {

// Without a sound server or card, SDL falls back on ALSA, which prints errors of its own; we
// say once that there is no sound instead. A chosen SDL driver is always tried.
bool SoundOutputPresent() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(std::filesystem::path(run) / socket)) return true;
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  while (std::getline(cards, line))
    if (!line.empty() && line.find("no soundcards") == std::string::npos) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

MixerAudioDevice::~MixerAudioDevice() {
  Close();
}

bool MixerAudioDevice::Open(Engine& engine) {
  std::string error;
  if (!SoundOutputPresent()) {
    Log::Warning("No audio device, sound is off: no sound card or sound server");
    return false;
  }
  const SdlApi* sdl = LoadSdl(error);
  const MixerApi* mixer = sdl ? LoadMixer(error) : nullptr;
  if (mixer && sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) error = sdl->SDL_GetError();
  // No format changes allowed: SDL converts our 44.1 kHz stereo to whatever the card wants.
  if (mixer && error.empty() &&
      mixer->Mix_OpenAudioDevice(AudioMixer::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = sdl->SDL_GetError();
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!error.empty()) {
    Log::Warning("No audio device, sound is off: " + error);
    return false;
  }
  sdl_ = sdl;
  mixer_ = mixer;
  engine_ = &engine;
  mixer_->Mix_HookMusic(&MixerAudioDevice::Feed, this);
  engine.system<AudioSystem>().AddOutput(*this);
  Log::Info("Audio device open: " + ToText(AudioMixer::kSampleRate) + " Hz, 2 channels");
  return true;
}

void MixerAudioDevice::Close() {
  if (!mixer_) return;
  if (auto* audio = engine_->findSystem<AudioSystem>()) audio->RemoveOutput(*this);
  mixer_->Mix_HookMusic(nullptr, nullptr);
  mixer_->Mix_CloseAudio();
  sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer_ = nullptr;
}

// Keeps the queue topped up to kAhead: the mix is always about 60 ms ahead of what is heard,
// whatever the frame rate, and a frame that takes long is covered by what is queued.
std::size_t MixerAudioDevice::FramesWanted(std::size_t) const {
  const std::size_t waiting = queued();
  return waiting >= kAhead ? 0 : kAhead - waiting;
}

void MixerAudioDevice::Write(std::span<const float> stereo) {
  const std::size_t frames = std::min(stereo.size() / 2, kQueueFrames - queued());
  std::uint64_t at = written_.load();
  for (std::size_t i = 0; i < frames; ++i, ++at) {
    std::size_t slot = (at % kQueueFrames) * 2;
    for (std::size_t c = 0; c < 2; ++c)
      queue_[slot + c] = static_cast<std::int16_t>(
          std::lround(std::clamp(stereo[i * 2 + c], -1.0f, 1.0f) * 32767));
  }
  written_.store(at);
}

// On SDL's audio thread: takes what is queued, silence for the rest.
void MixerAudioDevice::Feed(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<MixerAudioDevice*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t frames = static_cast<std::size_t>(bytes) / 4;
  std::uint64_t at = device.read_.load();
  const std::uint64_t end = device.written_.load();
  std::size_t i = 0;
  for (; i < frames && at < end; ++i, ++at) {
    std::size_t slot = (at % kQueueFrames) * 2;
    out[i * 2] = device.queue_[slot];
    out[i * 2 + 1] = device.queue_[slot + 1];
  }
  std::memset(out + i * 2, 0, (frames - i) * 4);
  device.read_.store(at);
}

}  // namespace platform
