/*
 * Hooks a WAV recorder into the engine's audio outputs on construction and unhooks it on
 * destruction; open_ ties the two together, so a run without a file, or with one that failed to
 * open, skips the teardown and its log line.
 */
#include "app/AudioCapture.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace app {

AudioCapture::AudioCapture(platform::Engine& engine, std::filesystem::path file)
    : engine_(engine), file_(std::move(file)) {
  if (file_.empty()) return;
  std::string error;
  open_ = wav_.Open(file_, platform::AudioMixer::kSampleRate, error);
  if (!open_) {
    platform::Log::Error("No audio written: " + error);
    return;
  }
  engine_.system<platform::AudioSystem>().AddOutput(wav_);
}

AudioCapture::~AudioCapture() {
  if (!open_) return;
  // Taken off the outputs before the close, so the audio system is not left with a closed
  // recorder.
  engine_.system<platform::AudioSystem>().RemoveOutput(wav_);
  wav_.Close();
  const double seconds = static_cast<double>(wav_.frames()) / platform::AudioMixer::kSampleRate;
  // The logarithm of zero is not finite, so silence is reported as -120; a peak of 0.5 gives about
  // -6.0.
  const double peak = wav_.peak() > 0 ? 20 * std::log10(wav_.peak()) : -120;
  char line[96];
  std::snprintf(line, sizeof line, ": %.1f s, peak %.1f dBFS", seconds, peak);
  platform::Log::Info("Audio written to " + file_.string() + line);
}

}  // namespace app
