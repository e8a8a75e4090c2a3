/*
 * Streams a stereo float mix to disk as 16-bit PCM. Open writes a header that claims zero frames,
 * Write appends samples and counts frames, and Close goes back to the start and writes the header
 * again with the real count. Both headers take the same 44 bytes, so the second covers the first
 * without touching the samples.
 */
#include "platform/audio/WavRecorder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// Shifts the bytes out lowest first, as WAV wants them, so the host's own byte order does not
// matter.
void Put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                         static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
  out.write(bytes, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void Header(std::ofstream& out, int rate, std::uint64_t frames) {
  const auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames * 4, 0xFFFFFFF0u));
  out.write("RIFF", 4);
  Put32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 2);
  Put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second at 4 bytes a frame: 44100 Hz gives 176400.
  Put32(out, static_cast<std::uint32_t>(rate) * 4);
  Put16(out, 4);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data);
}

}  // namespace

bool WavRecorder::Open(const std::filesystem::path& file, int sampleRate, std::string& error) {
  file_.open(file, std::ios::binary | std::ios::trunc);
  if (!file_) {
    error = "cannot write " + file.string();
    return false;
  }
  rate_ = sampleRate;
  Header(file_, rate_, 0);
  return true;
}

void WavRecorder::Write(std::span<const float> stereo) {
  if (!file_.is_open()) return;
  std::vector<char> bytes(stereo.size() * 2);
  for (std::size_t i = 0; i < stereo.size(); ++i) {
    // Clamped first, so the peak never passes 1 and the product fits 16 bits: 1.5 becomes 1,
    // stored as 32767.
    float x = std::clamp(stereo[i], -1.0f, 1.0f);
    peak_ = std::max(peak_, std::fabs(x));
    auto v = static_cast<std::int16_t>(std::lround(x * 32767));
    bytes[i * 2] = static_cast<char>(v & 0xFF);
    bytes[i * 2 + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  frames_ += stereo.size() / 2;
}

void WavRecorder::Close() {
  if (!file_.is_open()) return;
  file_.seekp(0);
  Header(file_, rate_, frames_);
  file_.close();
}

}  // namespace platform
