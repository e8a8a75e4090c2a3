// The preference database file as found on disk: the store opens whatever it is with at most one
// error line, keeps a damaged file aside, and what it holds after a save reopens the same.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// In memory where the machine offers it: a file per input costs no disk.
std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    return base / ("citybus-fuzz-prefs-" + std::to_string(::getpid()));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::filesystem::path folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "prefs.db";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  fuzz::QuietLog log;
  int coins = 0;
  {
    platform::PreferenceStore store(file);
    FUZZ_CHECK(log.Errors() <= 1);
    // Whatever the file held, the store ends up saving: a damaged file is moved aside.
    FUZZ_CHECK(store.savesToDisk());
    coins = store.GetInt("Coins", -1);
    store.SetString("Rewarded", "Coins");
    store.Save();
  }
  platform::PreferenceStore reopened(file);
  FUZZ_CHECK(reopened.GetInt("Coins", -1) == coins);
  FUZZ_CHECK(reopened.GetString("Rewarded") == "Coins");
  return 0;
}
