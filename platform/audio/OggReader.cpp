#include "platform/audio/OggReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace platform {

std::unique_ptr<OggReader> OggReader::Open(const std::filesystem::path& file, std::string& error) {
  int code = 0;
  stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
  if (!vorbis) {
    error = file.string() + ": not a readable Ogg Vorbis file (code " + std::to_string(code) + ")";
    return nullptr;
  }
  std::unique_ptr<OggReader> reader(new OggReader);
  stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  reader->vorbis_ = vorbis;
  reader->channels_ = info.channels;
  reader->rate_ = static_cast<int>(info.sample_rate);
  reader->frames_ = stb_vorbis_stream_length_in_samples(vorbis);
  return reader;
}

OggReader::~OggReader() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

std::size_t OggReader::Read(std::span<float> interleaved) {
  std::size_t done = 0;
  const std::size_t want = interleaved.size() / static_cast<std::size_t>(channels_);
  while (done < want) {
    int got = stb_vorbis_get_samples_float_interleaved(vorbis_, channels_,
                                                       interleaved.data() + done * channels_,
                                                       static_cast<int>((want - done) * channels_));
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void OggReader::Rewind() {
  stb_vorbis_seek_start(vorbis_);
}

}  // namespace platform
