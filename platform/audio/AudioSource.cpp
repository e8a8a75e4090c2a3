/*
 * Keeps the playing state and clock of one player and makes no samples itself. Play, Pause and
 * Stop change flags and counters, Advance moves the clock and ends clips, and the mixer compares
 * the counters with its own voices. Awake hands the audio system a bare pointer, which OnDestroy
 * must withdraw.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace platform {

void AudioSource::Awake() {
  engine().system<AudioSystem>().Register(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  engine().system<AudioSystem>().Unregister(*this);
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Play() {
  if (!clip && !stream) return;
  playing_ = true;
  paused_ = false;
  position_ = 0;
  ++plays_;
  if (auto* backend = engine().system<AudioSystem>().backend())
    if (clip) backend->Started(*this, *clip, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  ++shots_;
  oneShots_.push_back({oneShot, oneShot->length, volumeScale, nextShot_++});
  if (auto* backend = engine().system<AudioSystem>().backend())
    backend->Started(*this, *oneShot, true);
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::Stop() {
  bool was = isPlaying();
  playing_ = false;
  paused_ = false;
  position_ = 0;
  oneShots_.clear();
  if (!was) return;
  ++stops_;
  if (auto* backend = engine().system<AudioSystem>().backend()) backend->Stopped(*this);
}

void AudioSource::Advance(float seconds) {
  // One-shots age before the early return below, so they run on while the main clip is paused.
  for (auto& shot : oneShots_) shot.remaining -= seconds;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
  if (!playing_ || paused_) return;
  position_ += seconds;
  if (!clip || position_ < clip->length) return;  // a live voice never ends
  if (loop) {
    // The overshoot is kept: 2.1 s into a 2 s clip becomes 0.1. The floor guards against a zero
    // length.
    position_ = std::fmod(position_, std::max(clip->length, 1e-3f));
    return;
  }
  playing_ = false;
  position_ = 0;
}

}  // namespace platform
