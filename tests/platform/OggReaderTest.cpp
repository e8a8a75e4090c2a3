// The Ogg probe that gives a music clip its length at start-up: it must tell what the decoder
// would, for whole files and for damaged ones, or the player would cut a track short, run past
// its end, or treat a broken file as music.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/OggReader.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OggReaderTest, TheProbeAgreesWithTheDecoderOnWholeAndDamagedFiles) {
  std::string folder = (fs::temp_directory_path() / "citybus-ogg-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(folder.data()));
  const std::string track = Bytes(fs::path(CITYBUS_MUSIC_DIR) / "menu_theme.ogg");
  ASSERT_GT(track.size(), 200000u);
  const struct {
    const char* name;
    std::string bytes;
    bool readable;
  } cases[] = {
      {"whole", track, true},
      {"cut off half-way", track.substr(0, track.size() / 2), true},
      {"cut off in its headers", track.substr(0, 40), false},
      {"not Ogg at all", "just some text that is not music, " + std::string(3000, 'x'), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    const fs::path file = fs::path(folder) / "track.ogg";
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::string probeError, openError;
    const auto probed = OggReader::Probe(file, probeError);
    const auto opened = OggReader::Open(file, openError);
    ASSERT_EQ(probed.has_value(), c.readable) << c.name << ": " << probeError;
    ASSERT_EQ(opened != nullptr, c.readable) << c.name;
    if (!c.readable) {
      EXPECT_NE(probeError.find(file.string()), std::string::npos) << c.name;
      continue;
    }
    EXPECT_EQ(probed->channels, opened->channels()) << c.name;
    EXPECT_EQ(probed->sampleRate, opened->sampleRate()) << c.name;
    EXPECT_EQ(probed->frames, opened->frames()) << c.name;
    EXPECT_GT(probed->frames, 44100u) << c.name;
  }
  std::string error;
  EXPECT_FALSE(OggReader::Probe(fs::path(folder) / "missing.ogg", error));
  EXPECT_NE(error.find("missing.ogg"), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
