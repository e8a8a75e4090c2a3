/*
 * Reads Ogg Vorbis in two separate ways. Probe parses the pages by hand, taking channels and rate
 * from the first and the frame count from the last. Open wraps an stb_vorbis decoder, which Read
 * advances, Rewind sends back to the start and the destructor closes. The page helper accepts a
 * page only when its checksum matches, so bytes that merely look like a page header are passed
 * over.
 */
#include "platform/audio/OggReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace platform {
namespace {

constexpr std::size_t kPageHeader = 27;  // bytes before a page's segment table
constexpr std::size_t kTailBytes =
    65536;  // a page is at most 65,307 bytes: the last one is in here

// The page checksum: CRC-32 with polynomial 0x04c11db7, unreflected, computed with the page's
// own checksum field zeroed.
std::uint32_t PageCrc(std::span<const unsigned char> page) {
  // Built once, on the first call: entry i is what byte i leaves after its eight bits are shifted
  // through the polynomial.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const unsigned char byte = i >= 22 && i < 26 ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
  }
  return crc;
}

// Numbers are stored lowest byte first, so the walk starts at the last one: hex 44 AC 00 00 gives
// 0xAC44, which is 44100. More than eight bytes would not fit.
std::uint64_t Little(std::span<const unsigned char> bytes) {
  std::uint64_t v = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) v = v << 8 | bytes[i];
  return v;
}

// The length of the whole, checked page at `at`, or 0 when there is none.
std::size_t PageAt(std::span<const unsigned char> data, std::size_t at) {
  // The size test comes first because the others read from the header. `at` must not exceed the
  // data's size, or the unsigned subtraction wraps.
  if (data.size() - at < kPageHeader || std::memcmp(&data[at], "OggS", 4) != 0 || data[at + 4])
    return 0;
  const std::size_t segments = data[at + 26];
  if (data.size() - at < kPageHeader + segments) return 0;
  std::size_t length = kPageHeader + segments;
  // The segment table's entries add up to the body's length: one segment of 30 bytes makes a page
  // of 27 + 1 + 30 = 58.
  for (std::size_t i = 0; i < segments; ++i) length += data[at + kPageHeader + i];
  if (data.size() - at < length) return 0;
  const auto page = data.subspan(at, length);
  return PageCrc(page) == Little(page.subspan(22, 4)) ? length : 0;
}

std::vector<unsigned char> ReadAt(std::ifstream& in, std::uintmax_t at, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  in.seekg(static_cast<std::streamoff>(at));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  // A short read leaves fewer bytes than asked for, so callers check the size before indexing.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

}  // namespace

std::optional<OggReader::Info> OggReader::Probe(const std::filesystem::path& file,
                                                std::string& error) {
  std::error_code e;
  const std::uintmax_t size = std::filesystem::file_size(file, e);
  std::ifstream in(file, std::ios::binary);
  if (e || !in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // The first page holds the identification header alone: channels and rate.
  const auto head = ReadAt(in, 0, kPageHeader + 1 + 30);
  const bool vorbis = head.size() == kPageHeader + 1 + 30 && PageAt(head, 0) == head.size() &&
                      head[26] == 1 && std::memcmp(&head[kPageHeader + 1], "\x01vorbis", 7) == 0;
  Info info;
  if (vorbis) {
    // Offsets within the packet: seven bytes of signature, four of version, then one for channels
    // and four for the rate.
    info.channels = head[kPageHeader + 1 + 11];
    info.sampleRate = static_cast<int>(Little(std::span(head).subspan(kPageHeader + 1 + 12, 4)));
  }
  if (info.channels == 0 || info.sampleRate == 0) {
    error = file.string() + ": not a readable Ogg Vorbis file (no identification header)";
    return std::nullopt;
  }
  // The last page's granule position counts the stream's frames; the search goes back from
  // the end, so it reads only the last page or two.
  const std::uintmax_t from = size > kTailBytes ? size - kTailBytes : 0;
  const auto tail = ReadAt(in, from, static_cast<std::size_t>(size - from));
  const auto serial = std::span(head).subspan(14, 4);
  // Stays 0, and is reported as no frames, when no page in the tail qualifies.
  std::uint64_t granule = 0;
  for (std::size_t at = tail.size(); at-- > 0;) {
    // A cheap test first, so the checksum is not attempted at each byte.
    if (tail[at] != 'O') continue;
    const std::size_t length = PageAt(tail, at);
    if (length == 0) continue;
    const auto page = std::span(tail).subspan(at, length);
    const std::uint64_t position = Little(page.subspan(6, 8));
    // All ones: no packet ends on this page.
    if (std::equal(serial.begin(), serial.end(), page.begin() + 14) && ~position != 0) {
      granule = position;
      break;
    }
  }
  info.frames = static_cast<std::size_t>(granule);
  return info;
}

std::unique_ptr<OggReader> OggReader::Open(const std::filesystem::path& file, std::string& error) {
  int code = 0;
  stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
  if (!vorbis) {
    error = file.string() + ": not a readable Ogg Vorbis file (code " + std::to_string(code) + ")";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. From here the reader owns the
  // decoder.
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
    // The decoder takes a count of floats but returns frames, hence the factor of channels in both
    // the offset and the size: 512 stereo frames are 1024 floats.
    int got = stb_vorbis_get_samples_float_interleaved(vorbis_, channels_,
                                                       interleaved.data() + done * channels_,
                                                       static_cast<int>((want - done) * channels_));
    // Stopping short tells the mixer to rewind a clip that loops, or else to finish the voice.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void OggReader::Rewind() {
  stb_vorbis_seek_start(vorbis_);
}

}  // namespace platform
