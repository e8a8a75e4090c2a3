// --audio-out: the run's whole mix lands in a WAV file, as long as the run; a folder that is
// not there is refused before anything runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Launcher.h"

namespace {

struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("citybus-audio-out-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() { std::filesystem::remove_all(path); }
};

TEST(AudioOutTest, AHeadlessRunWritesItsWholeMixAsWav) {
  Folder dir;
  const auto wav = dir.path / "run.wav";
  std::ostringstream out, err;
  ASSERT_EQ(app::RunLauncher({"--headless", "--frames", "120", "--save-dir",
                              (dir.path / "save").string(), "--audio-out", wav.string()},
                             out, err),
            0)
      << err.str();
  std::ifstream file(wav, std::ios::binary);
  char header[44];
  ASSERT_TRUE(file.read(header, sizeof header));
  EXPECT_EQ(std::string(header, 4), "RIFF");
  EXPECT_EQ(std::string(header + 8, 8), "WAVEfmt ");
  // 120 frames of 1/60 s: two seconds, 44.1 kHz, 16-bit stereo.
  EXPECT_EQ(std::filesystem::file_size(wav), 44u + 2u * 44100u * 4u);
}

TEST(AudioOutTest, AFileInAMissingFolderIsRefusedUpFront) {
  Folder dir;
  std::ostringstream out, err;
  EXPECT_EQ(
      app::RunLauncher({"--headless", "--frames", "1", "--save-dir", (dir.path / "save").string(),
                        "--audio-out", (dir.path / "nowhere" / "run.wav").string()},
                       out, err),
      2);
  EXPECT_NE(err.str().find("--audio-out"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir.path / "save"));
}

}  // namespace
