#include "platform/audiodevice/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audiodevice/ToneSynth.h"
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

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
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
  if (mixer && error.empty() && mixer->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = sdl->SDL_GetError();
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!error.empty()) {
    Log::Warning("No audio device, sound is off: " + error);
    return false;
  }
  Uint16 format = 0;
  mixer->Mix_QuerySpec(&rate_, &format, &outputChannels_);
  mixer->Mix_AllocateChannels(kChannels);
  sdl_ = sdl;
  mixer_ = mixer;
  engine_ = &engine;
  AudioSystem& audio = engine.system<AudioSystem>();
  audio.SetBackend(this);
  SetPaused(audio.paused());
  Log::Info("Audio device open: " + ToText(rate_) + " Hz, " + ToText(outputChannels_) +
            " channels");
  return true;
}

void MixerAudioDevice::Close() {
  if (!mixer_) return;
  if (engine_->findSystem<AudioSystem>() && engine_->system<AudioSystem>().backend() == this)
    engine_->system<AudioSystem>().SetBackend(nullptr);
  mixer_->Mix_HaltChannel(-1);
  for (auto& [key, sound] : sounds_) mixer_->Mix_FreeChunk(sound->chunk);
  sounds_.clear();
  mixer_->Mix_CloseAudio();
  sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer_ = nullptr;
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip) {
  std::string key = clip.name + "@" + ToText(clip.length);
  auto& sound = sounds_[key];
  if (sound) return sound->chunk;
  sound = std::make_unique<Sound>();
  std::vector<std::int16_t> mono = Synthesize(clip.name, clip.length, rate_);
  sound->samples.reserve(mono.size() * outputChannels_);
  for (std::int16_t s : mono) sound->samples.insert(sound->samples.end(), outputChannels_, s);
  if (sound->samples.empty()) sound->samples.assign(outputChannels_, 0);
  sound->chunk = mixer_->Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                           static_cast<Uint32>(sound->samples.size() * 2));
  return sound->chunk;
}

void MixerAudioDevice::Halt(int channel) {
  mixer_->Mix_HaltChannel(channel);
  channels_[channel] = {};
}

void MixerAudioDevice::Started(const AudioSource& source, const AudioClip& clip, bool oneShot) {
  if (!mixer_) return;
  // A player has one main clip: playing it again restarts it.
  if (!oneShot)
    for (int c = 0; c < kChannels; ++c)
      if (channels_[c].source.get() == &source && !channels_[c].oneShot) Halt(c);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int loops = !oneShot && source.loop ? -1 : 0;
  int channel = mixer_->Mix_PlayChannelTimed(-1, chunk, loops, -1);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one is lost
  mixer_->Mix_Volume(channel, MixerVolume(source.volume));
  channels_[channel] = {Handle<AudioSource>(const_cast<AudioSource*>(&source)), oneShot};
}

void MixerAudioDevice::Stopped(const AudioSource& source) {
  if (!mixer_) return;
  for (int c = 0; c < kChannels; ++c)
    if (channels_[c].source.get() == &source) Halt(c);
}

void MixerAudioDevice::SetPaused(bool paused) {
  if (!mixer_) return;
  if (paused)
    mixer_->Mix_Pause(-1);
  else
    mixer_->Mix_Resume(-1);
}

int MixerAudioDevice::soundsPlaying() const {
  return mixer_ ? mixer_->Mix_Playing(-1) : 0;
}

int MixerAudioDevice::soundsPaused() const {
  return mixer_ ? mixer_->Mix_Paused(-1) : 0;
}

void MixerAudioDevice::Sync() {
  if (!mixer_) return;
  for (int c = 0; c < kChannels; ++c) {
    Playing& playing = channels_[c];
    if (!playing.source) {
      if (mixer_->Mix_Playing(c)) Halt(c);
      continue;
    }
    mixer_->Mix_Volume(c, MixerVolume(playing.source->volume));
    if (!playing.oneShot) FollowPause(c, playing);
  }
}

// Players tell us when they start and stop but not when they pause: a main clip whose
// playback time stands still past its start is paused (the players' clock is scaled time, as
// ours is), and one back at its start has ended. The mixer's own state is asked each time, as it
// drops a pause made in its first millisecond.
void MixerAudioDevice::FollowPause(int channel, Playing& playing) {
  float position = playing.source->playbackTime();
  bool standing = position > 0 && position == playing.lastPosition;
  playing.lastPosition = position;
  if (standing == (mixer_->Mix_Paused(channel) != 0)) return;
  if (standing)
    mixer_->Mix_Pause(channel);
  else
    mixer_->Mix_Resume(channel);
}

}  // namespace platform
