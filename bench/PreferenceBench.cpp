// The preference store's costs: a cached read (done every frame tick) with a key built once and
// with one built per read as the game builds mode-prefixed keys, a write, and a write followed
// by an explicit save, on a file store in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class TempStore {
 public:
  TempStore()
      : dir_(fs::temp_directory_path() /
             ("citybus-prefs-bench-" + std::to_string(::getpid()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
        store_(dir_ / "prefs.db") {
    for (int i = 0; i < 100; ++i) store_.SetInt("Key" + std::to_string(i), i);
  }
  ~TempStore() { fs::remove_all(dir_); }
  platform::PreferenceStore& store() { return store_; }

 private:
  fs::path dir_;
  platform::PreferenceStore store_;
};

void BM_GetIntCached(benchmark::State& state) {
  TempStore temp;
  temp.store().SetInt("Coins", 1250);
  const std::string key = "Coins";
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().GetInt(key));
}
BENCHMARK(BM_GetIntCached);

// As the game reads a mode-prefixed key: the mode's number and the key's name joined afresh
// for every read.
void BM_GetIntCachedKeyBuiltPerRead(benchmark::State& state) {
  TempStore temp;
  temp.store().SetInt("1UnlockedLevel", 3);
  const std::string name = "UnlockedLevel";
  int mode = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mode);
    benchmark::DoNotOptimize(temp.store().GetInt(std::to_string(mode) + name));
  }
}
BENCHMARK(BM_GetIntCachedKeyBuiltPerRead);

void BM_SetInt(benchmark::State& state) {
  TempStore temp;
  const std::string key = "Coins";
  int value = 0;
  for (auto _ : state) temp.store().SetInt(key, ++value);
}
BENCHMARK(BM_SetInt);

void BM_SetIntThenSave(benchmark::State& state) {
  TempStore temp;
  const std::string key = "Coins";
  int value = 0;
  for (auto _ : state) {
    temp.store().SetInt(key, ++value);
    temp.store().Save();
  }
}
BENCHMARK(BM_SetIntThenSave)->Unit(benchmark::kMicrosecond);

}  // namespace
