// The preference store: values across a restart, explicit save, SIGKILL in a burst of writes,
// and a damaged database moved aside.
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold a slash
    dir_ = fs::temp_directory_path() /
           ("citybus-prefs-" + name + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_);
    file_ = dir_ / "save" / "prefs.db";  // the "save" folder does not exist yet
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Every file in the store's folder whose name marks it as a moved-aside damaged database.
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

const float kNanWithPayload = std::bit_cast<float>(std::uint32_t{0x7fc12345});
const std::string kAwkward = std::string("it's \"quoted\"; DROP TABLE prefs; --\n\xc3\xa9") +
                             std::string(1, '\0') + "after nul";

TEST_F(PreferenceStoreTest, ValuesSurviveARestartAndOtherTypesReadAsDefault) {
  {
    PreferenceStore store(file_);
    store.SetInt("Coins", 1250);
    store.SetInt("Min", std::numeric_limits<int>::min());
    store.SetFloat("YR", 0.1f);
    store.SetFloat("NegZero", -0.0f);
    store.SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("Nan", kNanWithPayload);
    store.SetString("Rewarded", kAwkward);
    store.SetInt("Changed", 1);
    store.SetString("Changed", "now a string");
    EXPECT_EQ(store.GetInt("Coins"), 1250);  // visible at once, before any save
    EXPECT_EQ(store.GetString("Changed"), "now a string");
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("Coins"), 1250);
  EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(Bits(store.GetFloat("YR")), Bits(0.1f));
  EXPECT_EQ(Bits(store.GetFloat("NegZero")), Bits(-0.0f));
  EXPECT_EQ(Bits(store.GetFloat("Tiny")), Bits(std::numeric_limits<float>::denorm_min()));
  EXPECT_EQ(Bits(store.GetFloat("Nan")), Bits(kNanWithPayload));
  EXPECT_EQ(store.GetString("Rewarded"), kAwkward);
  EXPECT_EQ(store.GetString("Changed"), "now a string");
  EXPECT_EQ(store.GetInt("Changed", -7), -7);

  // Absent keys, keys of another type and case-sensitivity all read as the given default.
  EXPECT_FALSE(store.HasKey("Spins"));
  EXPECT_EQ(store.GetInt("Spins", 1), 1);
  EXPECT_EQ(store.GetInt("coins", 3), 3);
  EXPECT_EQ(store.GetString("Coins", " "), " ");
  EXPECT_EQ(store.GetFloat("Coins", 2.5f), 2.5f);
  EXPECT_EQ(store.GetInt("YR", 9), 9);
  EXPECT_EQ(store.GetFloat("Rewarded", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, ExplicitSaveLeavesEverythingInTheDatabaseFile) {
  PreferenceStore store(file_);
  store.SetInt("Coins", 42);
  store.SetString("Rewarded", "SkipLevel");
  store.Save();
  // After the checkpoint the WAL is empty: the main file alone holds the values.
  EXPECT_EQ(fs::file_size(fs::path(file_.string() + "-wal")), 0u);
  const fs::path copy = dir_ / "copy.db";
  fs::copy_file(file_, copy);
  PreferenceStore fromCopy(copy);
  EXPECT_EQ(fromCopy.GetInt("Coins"), 42);
  EXPECT_EQ(fromCopy.GetString("Rewarded"), "SkipLevel");
}

TEST_F(PreferenceStoreTest, SigkillDuringABurstKeepsTheSaveAndAConsistentPrefix) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    PreferenceStore store(file_);
    store.SetInt("Coins", 777);
    store.SetFloat("YR", 123.456f);
    store.SetString("Rewarded", "dailyreward2x");
    store.Save();
    for (int i = 0; i < 100'000'000; ++i) {
      store.SetInt("burst" + std::to_string(i), i);
      store.SetInt("last", i);
      if (i == 200) (void)!::write(ready[1], "x", 1);
    }
    ::_exit(3);  // not reached in time: the parent kills us first
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

  CaptureLog log;
  PreferenceStore store(file_);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(DamagedFiles().empty());
  EXPECT_EQ(store.GetInt("Coins"), 777);
  EXPECT_EQ(Bits(store.GetFloat("YR")), Bits(123.456f));
  EXPECT_EQ(store.GetString("Rewarded"), "dailyreward2x");

  // Each write is its own commit, so what survives is every write up to some point, in order:
  // burst0..burst(n-1) with their values, nothing after, and "last" one or two writes behind.
  int n = 0;
  while (store.HasKey("burst" + std::to_string(n))) {
    ASSERT_EQ(store.GetInt("burst" + std::to_string(n), -1), n);
    ++n;
  }
  EXPECT_GT(n, 200) << "committed writes before the kill must survive it";
  for (int i = n; i < n + 1000; ++i) EXPECT_FALSE(store.HasKey("burst" + std::to_string(i)));
  const int last = store.GetInt("last", -1);
  EXPECT_TRUE(last == n - 1 || last == n - 2) << "last " << last << ", burst keys " << n;
}

// A child writes and saves in a loop and is killed at a random moment, again and again; after
// each kill the store opens clean and holds every save the child saw completed. scripts/prefs-kill
// runs it with a thousand kills or more.
TEST_F(PreferenceStoreTest, SigkillAtRandomMomentsKeepsEveryCompletedSave) {
  const char* asked = std::getenv("CITYBUS_PREFS_KILLS");
  const int kills = asked ? std::max(1, std::atoi(asked)) : 30;
  platform::Random random(15);  // the sequence does not matter here
  int lastSaved = 0;
  for (int kill = 0; kill < kills; ++kill) {
    int saves[2];
    ASSERT_EQ(::pipe(saves), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(saves[0]);
      PreferenceStore store(file_);
      // Go on from the last whole save: "b" is written last, while "a" may be one ahead of
      // it when the last kill came between the two, and a kill there twice in a row would
      // otherwise leave "b" two behind.
      for (int n = store.GetInt("b") + 1;; ++n) {
        store.SetInt("a", n);
        store.SetString("text", std::string(static_cast<std::size_t>(n % 300), 'x'));
        store.SetInt("b", n);
        store.Save();
        (void)!::write(saves[1], &n, sizeof n);
      }
    }
    ::close(saves[1]);
    // The random moment is counted from the child's first completed save, so that a loaded
    // machine still kills it in the middle of its work, not while it starts.
    int first = 0;
    ASSERT_EQ(::read(saves[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
    lastSaved = first;
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 20001)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int n = 0; ::read(saves[0], &n, sizeof n) == sizeof n;) lastSaved = n;
    ::close(saves[0]);

    CaptureLog log;
    PreferenceStore store(file_);
    ASSERT_EQ(log.Count(LogLevel::Error), 0) << "kill " << kill;
    const int a = store.GetInt("a");
    ASSERT_GE(a, lastSaved) << "kill " << kill << ": a completed save is lost";
    const int b = store.GetInt("b");
    ASSERT_TRUE(b == a || b == a - 1) << "kill " << kill << ": a " << a << ", b " << b;
    // Written between the two: it belongs to a, or to b when the kill came before it.
    const auto text = static_cast<int>(store.GetString("text").size());
    ASSERT_TRUE(text == a % 300 || text == b % 300) << "kill " << kill;
  }
  EXPECT_GT(lastSaved, 0);
  EXPECT_TRUE(DamagedFiles().empty());
}

// Runs `body` in a child process whose files cannot grow, as on a full disk, until the body
// lifts the limit; returns what the body reported.
std::string OnAFullDisk(const std::function<std::string(const std::function<void()>& free)>& body) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    rlimit limit{0, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string report = body([&] {
      limit.rlim_cur = RLIM_INFINITY;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    (void)!::write(out[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) report.append(buf, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return report;
}

// A full disk at the start once left a player with empty preferences: all progress seemed gone.
// The saved progress is played on, one line says that progress cannot be saved, and what was
// played meanwhile is written once space is freed.
TEST_F(PreferenceStoreTest, FullDiskAtTheStartPlaysOnWithTheSavedProgressAndSavesOnceFreed) {
  {
    PreferenceStore store(file_);
    store.SetInt("Coins", 450);
    store.SetString("Rewarded", "Coins");
    store.Save();
  }
  const std::string report = OnAFullDisk([&](const std::function<void()>& free) {
    CaptureLog log;
    std::ostringstream out;
    PreferenceStore store(file_);
    out << store.GetInt("Coins") << " " << store.GetString("Rewarded") << " " << store.savesToDisk()
        << " " << log.Count(LogLevel::Error) << " "
        << log.Count("progress cannot be saved until space is freed") << "\n";
    store.SetInt("Coins", 550);
    store.SetInt("0UnlockedLevel", 2);
    store.Save();  // still full: kept in memory, said once
    out << store.GetInt("Coins") << " " << store.savesToDisk() << " " << log.Count(LogLevel::Error)
        << "\n";
    free();
    store.Save();
    out << store.savesToDisk() << " " << log.Count(LogLevel::Error) << "\n";
    return out.str();
  });
  EXPECT_EQ(report, "450 Coins 0 1 1\n550 0 1\n1 1\n");
  CaptureLog log;
  PreferenceStore store(file_);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(store.GetInt("Coins"), 550);
  EXPECT_EQ(store.GetInt("0UnlockedLevel"), 2);
  EXPECT_EQ(store.GetString("Rewarded"), "Coins");
  EXPECT_TRUE(DamagedFiles().empty());
}

// Each case breaks a good database file in its own way.
void WriteGarbage(const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < 400; ++i) out << "this is not a database ";
}

void CorruptTablePage(const fs::path& file) {
  // Page 1 holds the header and schema; the prefs table lives on later pages.
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp(4096 + 8);
  for (int i = 0; i < 2000; ++i) io.put(static_cast<char>(0xA5));
}

void ForeignSchema(const fs::path& file) {
  fs::remove(file);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, value BLOB)", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
}

// Found by fuzzing the database file: a schema format no SQLite reads was kept in place, so every
// later run played without saving.
void UnsupportedSchemaFormat(const fs::path& file) {
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp(44);
  io.write("\0\0\0\5", 4);
}

// Found by the same: a write version no SQLite writes made the file read-only once opened.
void UnwritableFormat(const fs::path& file) {
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  io.seekp(18);
  io.put(126);
}

class DamagedDatabaseTest : public PreferenceStoreTest,
                            public ::testing::WithParamInterface<void (*)(const fs::path&)> {};

TEST_P(DamagedDatabaseTest, IsMovedAsideKeptAndReportedOnce) {
  {
    PreferenceStore store(file_);
    for (int i = 0; i < 300; ++i) store.SetString("Key" + std::to_string(i), std::string(40, 'v'));
    store.Save();
  }
  GetParam()(file_);
  const std::string damagedBytes = ReadAll(file_);

  CaptureLog log;
  {
    PreferenceStore store(file_);
    EXPECT_FALSE(store.HasKey("Key0"));
    EXPECT_FALSE(store.HasKey("Key299"));
    store.SetInt("Coins", 5);
  }
  const std::vector<fs::path> damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_TRUE(ReadAll(damaged[0]) == damagedBytes) << "the damaged file is kept as it was";
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Count(file_.string() + " is damaged"), 1);
  EXPECT_EQ(log.Count("moved it to " + damaged[0].string()), 1);

  // The fresh file is a working store.
  log.Clear();
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Coins"), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

std::string CaseName(const ::testing::TestParamInfo<void (*)(const fs::path&)>& info) {
  static const char* const kNames[] = {"NotADatabase", "CorruptPage", "ForeignSchema",
                                       "UnsupportedSchemaFormat", "UnwritableFormat"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDatabaseTest,
                         ::testing::Values(&WriteGarbage, &CorruptTablePage, &ForeignSchema,
                                           &UnsupportedSchemaFormat, &UnwritableFormat),
                         CaseName);

// Found by fuzzing the database file: a key index out of step with its table passed the quick
// check, and every write of that key then failed, for good.
TEST_F(PreferenceStoreTest, KeyIndexOutOfStepWithItsTableIsMovedAside) {
  {
    PreferenceStore store(file_);
    store.SetString("Rewarded", "Coins");
    store.Save();
  }
  // Page 2 holds the table, page 3 its key index: the key changes in the table alone.
  std::string bytes = ReadAll(file_);
  const std::size_t at = bytes.find("Rewarded", 4096);
  ASSERT_LT(at, 8192u);
  bytes[at + 4] = 'b';
  std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;

  CaptureLog log;
  {
    PreferenceStore store(file_);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(DamagedFiles().size(), 1u);
    store.SetString("Rewarded", "SkipLevel");
    store.Save();
  }
  EXPECT_EQ(PreferenceStore(file_).GetString("Rewarded"), "SkipLevel");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(PreferenceStoreTest, UnopenableFileFallsBackToMemoryWithOneError) {
  std::ofstream(dir_ / "save") << "a file where the folder should be";
  CaptureLog log;
  PreferenceStore store(file_);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Count(file_.string()), 1);
  store.SetInt("Coins", 9);
  store.Save();
  EXPECT_EQ(store.GetInt("Coins"), 9);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(PreferenceStoreInMemory, HoldsValues) {
  const auto store = PreferenceStore::InMemory();
  store->SetInt("Spins", 3);
  store->Save();
  EXPECT_EQ(store->GetInt("Spins", 1), 3);
  EXPECT_EQ(store->GetFloat("Spins", 1.0f), 1.0f);
}

}  // namespace
}  // namespace platform
