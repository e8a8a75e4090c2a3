// Reads an Ogg Vorbis file as float frames, from the start again on request, so a soundtrack
// streams from disk instead of sitting decoded in memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct stb_vorbis;

namespace platform {

class OggReader {
 public:
  // Null with `error` saying why when the file is missing or not Ogg Vorbis.
  static std::unique_ptr<OggReader> Open(const std::filesystem::path& file, std::string& error);

  struct Info {
    int channels = 0, sampleRate = 0;
    std::size_t frames = 0;
  };
  // What Open would report, read from the stream's first and last pages only: no decoder is set
  // up, so a clip knows its length at start-up for next to nothing. Nullopt with `error` set when
  // the file is missing or does not start as Ogg Vorbis.
  static std::optional<Info> Probe(const std::filesystem::path& file, std::string& error);
  ~OggReader();
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return rate_; }
  std::size_t frames() const { return frames_; }
  // Fills `interleaved` (a whole number of frames); returns the frames read, fewer at the end.
  std::size_t Read(std::span<float> interleaved);
  void Rewind();

 private:
  OggReader() = default;
  stb_vorbis* vorbis_ = nullptr;
  int channels_ = 0, rate_ = 0;
  std::size_t frames_ = 0;
};

}  // namespace platform
