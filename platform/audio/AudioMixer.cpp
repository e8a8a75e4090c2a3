#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audiodevice/ToneSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr std::size_t kRamp = 441;        // samples over which a volume change glides (10 ms)
constexpr std::size_t kOnsetRamp = 32;    // a new sound's first samples, against a step
constexpr float kReleaseSeconds = 0.25f;  // the limiter's way back to full gain
constexpr int kSeamGraceSamples = 4410;   // a seamless clip waits this long for its restart

}  // namespace

struct AudioMixer::Voice {
  Handle<AudioSource> source;
  std::uint64_t shot = 0;  // 0: the main clip or live voice
  std::uint64_t plays = 0, stops = 0;
  AudioClipRef clip;
  std::shared_ptr<AudioStream> stream;
  std::shared_ptr<const SampleBuffer> samples;
  std::unique_ptr<OggReader> ogg;
  std::size_t cursor = 0;
  float volume = 1;  // a one-shot's own scale
  float gain[2] = {0, 0};
  float target[2] = {0, 0};
  std::size_t rampLeft = kOnsetRamp;  // samples until the gain reaches the target
  bool targeted = false;              // has had a target: later changes glide
  bool cut = false;                   // fading out for good
  bool ending = false;                // its player is done with it; it plays out what it has
  int graceLeft = 0;                  // samples a seamless clip still loops waiting for its restart
  bool holding = false;               // paused, so it keeps its place
  bool done = false;
};

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

std::shared_ptr<const SampleBuffer> AudioMixer::SamplesFor(const AudioClip& clip) {
  // Made now if this is its first hearing; the voice keeps the clip's samples alive.
  if (clip.samples) return {clip.samples, &clip.samples->get()};
  std::string key = clip.name + "@" + std::to_string(clip.length);
  auto& made = named_[key];
  if (made) return made;
  auto buffer = std::make_shared<SampleBuffer>();
  buffer->sampleRate = kSampleRate;
  for (std::int16_t s : Synthesize(clip.name, clip.length, kSampleRate))
    buffer->samples.push_back(s / 32768.0f);
  made = buffer;
  return made;
}

void AudioMixer::Start(AudioSource& source, const AudioClipRef& clip, std::uint64_t shot,
                       float volume) {
  auto voice = std::make_unique<Voice>();
  voice->source = Handle<AudioSource>(&source);
  voice->shot = shot;
  voice->plays = source.plays();
  voice->stops = source.stops();
  voice->volume = volume;
  voice->clip = clip;
  if (!clip) {
    voice->stream = source.stream;
  } else if (!clip->file.empty()) {
    std::string error;
    voice->ogg = OggReader::Open(clip->file, error);
    if (!voice->ogg) {
      Log::Error("Sound not played: " + error);
      return;
    }
  } else {
    voice->samples = SamplesFor(*clip);
  }
  voices_.push_back(std::move(voice));
}

// Matches the voices to what their players do now: new plays and shots start voices, a stop
// cuts them, a restart of a seamless clip right at its end carries on.
void AudioMixer::Follow(const std::vector<AudioSource*>& sources, bool paused) {
  for (auto& v : voices_) {
    AudioSource* s = v->source.get();
    if (!s || !s->isActiveAndEnabled() || s->stops() != v->stops) {
      v->cut = true;
      continue;
    }
    if (v->shot) continue;
    if (s->plays() != v->plays) {
      bool carriesOn = v->clip && v->clip == s->clip && v->clip->seamless && !v->cut;
      if (carriesOn) {
        v->plays = s->plays();
        v->ending = false;
      } else {
        v->cut = true;
      }
    } else if (!s->mainPlaying() && !s->paused() && !v->ending) {
      v->ending = true;
      v->graceLeft = kSeamGraceSamples;
      if (!v->clip) v->cut = true;  // a live voice has no end to play out
    }
  }
  std::uint64_t newest = lastShot_;
  for (AudioSource* s : sources) {
    if (!s->isActiveAndEnabled()) continue;
    if (s->mainPlaying() || s->paused()) {
      bool voiced = std::any_of(voices_.begin(), voices_.end(), [&](const auto& v) {
        return v->source.get() == s && !v->shot && v->plays == s->plays() && !v->cut;
      });
      if (!voiced) Start(*s, s->clip, 0, 1);
    }
    for (const AudioSource::OneShot& shot : s->oneShots()) {
      if (shot.id <= lastShot_) continue;
      newest = std::max(newest, shot.id);
      // A one-shot asked for under the global pause is not heard, then or later.
      if (!paused || s->ignoresPause) Start(*s, shot.clip, shot.id, shot.volume);
    }
  }
  lastShot_ = newest;
}

void AudioMixer::Target(Voice& v, const Ears& ears, bool globalPause) const {
  const AudioSource* s = v.source.get();
  const bool paused = globalPause && !(s && s->ignoresPause);
  float g = 0;
  if (s && !v.cut && !paused && !(v.shot == 0 && s->paused())) {
    const int bus = Index(s->bus);
    g = s->volume * s->level * v.volume * masterVolume * (bus ? musicVolume : effectsVolume);
    if (muted_[bus]) g = 0;
  }
  v.holding = paused || (s && v.shot == 0 && s->paused());
  float left = g, right = g;
  if (s && s->spatialBlend > 0 && ears.placed && g > 0) {
    Vec3 to = s->gameObject().transform().position() - ears.position;
    float d = to.Length();
    float near = std::max(s->minDistance, 0.01f);
    float far = std::max(s->maxDistance, near);
    float fade = d <= near ? 1 : near / d;
    fade *= std::clamp((far - d) / (0.25f * far), 0.0f, 1.0f);  // silent at the far edge
    float pan = d > 1e-3f ? std::clamp(Dot(to, ears.right) / d, -1.0f, 1.0f) : 0;
    float b = std::clamp(s->spatialBlend, 0.0f, 1.0f);
    left = g * ((1 - b) + b * fade * std::min(1.0f, 1 - pan));
    right = g * ((1 - b) + b * fade * std::min(1.0f, 1 + pan));
  }
  if (v.cut) left = right = 0;
  if (v.targeted && (left != v.target[0] || right != v.target[1])) v.rampLeft = kRamp;
  v.targeted = true;
  v.target[0] = left;
  v.target[1] = right;
}

// Whether the voice goes round to its start when its samples run out.
bool AudioMixer::Wraps(const Voice& v) {
  const AudioSource* s = v.source.get();
  if (!s || v.shot || !v.clip) return false;
  if (v.clip->seamless) return !v.ending || v.graceLeft > 0;
  return s->loop && !v.ending;
}

void AudioMixer::Fill(Voice& v, std::size_t frames, int channels) {
  if (v.stream) {
    v.stream->Render(scratch_, kSampleRate);
    return;
  }
  std::size_t filled = 0;
  while (filled < frames) {
    std::span<float> rest = std::span(scratch_).subspan(filled * channels);
    std::size_t got = 0;
    if (v.samples) {
      std::size_t left = v.samples->frames() - std::min(v.cursor, v.samples->frames());
      got = std::min(left, frames - filled);
      auto from = v.samples->samples.begin() + static_cast<std::ptrdiff_t>(v.cursor * channels);
      std::copy(from, from + static_cast<std::ptrdiff_t>(got * channels), rest.begin());
    } else if (v.ogg) {
      got = v.ogg->Read(rest);
    }
    filled += got;
    v.cursor += got;
    if (filled == frames) return;
    if (!Wraps(v) || v.cursor == 0) {
      v.done = true;
      return;
    }
    v.cursor = 0;
    if (v.ogg) v.ogg->Rewind();
  }
}

// Adds `frames` of the voice into out_, gliding its gain towards the target.
void AudioMixer::Play(Voice& v, std::size_t frames) {
  const bool silent = v.gain[0] == 0 && v.gain[1] == 0 && v.target[0] == 0 && v.target[1] == 0;
  if (silent && v.holding) return;  // paused: keeps its place
  const int channels = v.samples ? v.samples->channels : v.ogg ? v.ogg->channels() : 1;
  scratch_.assign(frames * static_cast<std::size_t>(channels), 0.0f);
  if (!(silent && v.stream)) Fill(v, frames, channels);
  if (v.ending) v.graceLeft -= static_cast<int>(frames);
  if (v.ending && v.clip && v.clip->seamless && v.graceLeft <= 0) v.cut = true;
  if (silent) return;
  for (std::size_t i = 0; i < frames; ++i) {
    for (std::size_t c = 0; c < 2; ++c) {
      if (v.rampLeft > 0) v.gain[c] += (v.target[c] - v.gain[c]) / static_cast<float>(v.rampLeft);
      out_[i * 2 + c] += scratch_[i * channels + c % channels] * v.gain[c];
    }
    if (v.rampLeft > 0) --v.rampLeft;
  }
}

// Instant attack, slow release: the sum never passes the ceiling, and loud moments come back up
// gently instead of pumping.
void AudioMixer::Limit(std::span<float> stereo) {
  const float release = 1 - std::exp(-1.0f / (kReleaseSeconds * kSampleRate));
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    float peak = std::max(std::fabs(stereo[i]), std::fabs(stereo[i + 1]));
    limiterGain_ += (1 - limiterGain_) * release;
    if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
    stereo[i] *= limiterGain_;
    stereo[i + 1] *= limiterGain_;
  }
}

void AudioMixer::Render(const std::vector<AudioSource*>& sources, const Ears& ears, bool paused,
                        std::span<float> stereo) {
  Follow(sources, paused);
  out_ = stereo;
  const std::size_t frames = stereo.size() / 2;
  for (auto& v : voices_) {
    Target(*v, ears, paused);
    Play(*v, frames);
    if (v->cut && v->gain[0] == 0 && v->gain[1] == 0) v->done = true;
  }
  std::erase_if(voices_, [](const auto& v) { return v->done; });
  Limit(stereo);
}

}  // namespace platform
