// Where the game finds its data folder.
#include "scenes/DataDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Lays out a temporary tree in which two folders hold levels/ and two do not, then asks for the
// data folder with different candidate lists. The process id in the root's name keeps test runs
// going on at the same time apart.
TEST(DataDirTest, FirstCandidateHoldingLevelsWinsElseTheLast) {
  const auto root =
      std::filesystem::temp_directory_path() / ("citybus-data-dir-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  const auto beside = root / "bin" / "data", prefix = root / "share" / "citybus",
             built = root / "source" / "data", empty = root / "empty";
  for (const auto& dir : {prefix, built}) std::filesystem::create_directories(dir / "levels");
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(beside);  // a data folder without levels/ does not count

  EXPECT_EQ(scenes::FirstDataDir({beside, prefix, built}), prefix);
  EXPECT_EQ(scenes::FirstDataDir({built, prefix}), built);
  // Neither folder holds levels/, so the last one is returned as the fallback; an empty list gives
  // an empty path.
  EXPECT_EQ(scenes::FirstDataDir({beside, empty}), empty);
  EXPECT_EQ(scenes::FirstDataDir({}), std::filesystem::path());
  std::filesystem::remove_all(root);
}

TEST(DataDirTest, TheExecutablesOwnFolderComesFirst) {
  const auto candidates = scenes::DataDirCandidates();
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(candidates.front().filename(), "data");
  // The path fixed at build time stands last, which makes it the one FirstDataDir falls back on.
  EXPECT_EQ(candidates.back(), std::filesystem::path(CITYBUS_DATA_DIR));
}

}  // namespace
