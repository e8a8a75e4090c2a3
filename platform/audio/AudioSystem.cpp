/*
 * Drives the players and passes their mix on. At each frame end the enabled players advance first;
 * then, if there is an output, Mix turns the elapsed time into a frame count, has the mixer fill
 * one block and writes that same block to each output. Players, outputs and the listener are held
 * as bare pointers, so they must be withdrawn before they are destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (backend_) backend_->SetPaused(paused);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioSystem::DropListener(AudioListener* listener) {
  if (listener_ == listener) listener_ = nullptr;
}

Ears AudioSystem::ears() const {
  if (!listener_ || !listener_->isActiveAndEnabled()) return {};
  const Transform& t = listener_->gameObject().transform();
  return {true, t.position(), t.right()};
}

void AudioSystem::AddOutput(AudioOutput& output) {
  if (std::find(outputs_.begin(), outputs_.end(), &output) == outputs_.end())
    outputs_.push_back(&output);
}

void AudioSystem::RemoveOutput(AudioOutput& output) {
  std::erase(outputs_, &output);
}

void AudioSystem::SetClick(AudioSource& player, AudioClipRef clip) {
  clickPlayer_ = Handle<AudioSource>(&player);
  click_ = std::move(clip);
}

void AudioSystem::PlayClick() {
  if (clickPlayer_) clickPlayer_->PlayOneShot(click_);
}

std::uint64_t AudioSystem::clickPlayerShots() const {
  return clickPlayer_ ? clickPlayer_->oneShotsStarted() : 0;
}

void AudioSystem::FrameEnd(float scaledDelta) {
  const float unscaled = engine_.time().unscaledDeltaTime;
  for (AudioSource* s : sources_)
    if (s->isActiveAndEnabled() && (s->ignoresPause || !paused_))
      s->Advance(s->ignoresPause ? unscaled : scaledDelta);
  if (!outputs_.empty()) Mix(unscaled);
}

void AudioSystem::Mix(float seconds) {
  // A long stall is not made up for: its sound would only arrive late.
  owed_ += std::clamp(seconds, 0.0f, 0.25f) * AudioMixer::kSampleRate;
  // Whole frames are taken and the fraction stays owed: 0.0167 s at 44100 Hz asks for 736.47
  // frames, so 736 go now and 0.47 waits for the next call.
  auto frames = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  // A sound card, when there is one, sets the pace: its clock is the one heard.
  for (AudioOutput* out : outputs_)
    if (out->paces()) frames = out->FramesWanted(frames);
  if (frames == 0) return;
  // The mixer adds its voices into the block, so last frame's sound has to be cleared first.
  block_.assign(frames * 2, 0.0f);
  mixer_.Render(sources_, ears(), paused_, block_);
  for (AudioOutput* out : outputs_) out->Write(block_);
}

}  // namespace platform
