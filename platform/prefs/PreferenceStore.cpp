#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr const char* kMemory = ":memory:";
// How often writes on an unwritable store try the file again; an explicit save always does.
constexpr auto kRetryInterval = std::chrono::seconds(10);

// Stored in the kind column; the numbers are on disk, never renumber them.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

using Value = std::variant<int, float, std::string>;
static_assert(std::variant_size_v<Value> == 3 &&
                  std::is_same_v<std::variant_alternative_t<kInt, Value>, int> &&
                  std::is_same_v<std::variant_alternative_t<kFloat, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>,
              "a value's variant index is its stored kind");

enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string reason;
};

// Corruption means the file is not ours to trust; every other error (busy, I/O, permissions) may
// be passing and the file must then stay where it is.
Outcome Classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Damaged : Outcome::Failed;
}

Attempt Fail(sqlite3* db, int rc, Outcome outcome) {
  return {outcome, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// Runs a pragma that answers with one text row; returns the SQLite result code.
int PragmaText(sqlite3* db, const char* sql, std::string* answer) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    *answer = text ? text : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::string Describe(const std::filesystem::path& p) {
  return p.string();
}

// Makes a new directory entry (a created or renamed database file) survive power loss.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  return std::filesystem::path(file.string() + suffix);
}

}  // namespace

struct PreferenceStore::Impl {
  std::filesystem::path file;  // what the caller asked for
  std::string openedAs;        // what SQLite has open: the file, or ":memory:" as a fallback
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::unordered_map<std::string, Value> cache;
  bool writeErrorLogged = false;  // one error line per run of failing writes, not one per write
  bool syncDirOnSave = false;     // the file's directory entry is new and not yet durable
  // The saved progress could be read but not written (a full disk, a read-only folder): the run
  // plays on with it in memory, and the writes since wait here for a retry.
  bool unwritable = false;
  std::unordered_set<std::string> unsaved;
  std::chrono::steady_clock::time_point lastRetry;

  ~Impl() { Close(); }

  void Close() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
  }

  // Opens `target`, checks it and fills the cache. On failure the connection is closed again.
  Attempt TryOpen(const std::string& target);
  Attempt ReadOnly();
  void PlayOnReadOnly(const std::string& reason);
  void Retry();
  Attempt Configure();
  Attempt Load();
  Attempt EnableWal();
  void Open(const std::filesystem::path& requested);
  bool MoveAside(std::filesystem::path* damaged, std::string* error) const;
  void Write(const std::string& key, const Value& value);
};

Attempt PreferenceStore::Impl::TryOpen(const std::string& target) {
  cache.clear();
  const bool existed = target == kMemory || std::filesystem::exists(file);
  int rc =
      sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Attempt attempt;
  if (rc != SQLITE_OK) {
    attempt = Fail(db, rc, Outcome::Failed);
  } else if (sqlite3_db_readonly(db, "main") == 1) {
    attempt = {Outcome::Failed, "the file is read-only"};
  } else {
    sqlite3_extended_result_codes(db, 1);
    // A new file holds nothing yet: it is made in WAL from its first write, without the syncs
    // of a rollback journal (ten on a first start, each a disk flush). EnableWal then sets the
    // usual durability; power lost before the first Save() loses only what it always could.
    if (!existed)
      sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL", nullptr, nullptr,
                   nullptr);
    attempt = Configure();
    if (attempt.outcome == Outcome::Ok) attempt = Load();
    if (attempt.outcome == Outcome::Ok) attempt = EnableWal();
  }
  if (attempt.outcome != Outcome::Ok) {
    Close();
    return attempt;
  }
  openedAs = target;
  syncDirOnSave = !existed;
  return attempt;
}

Attempt PreferenceStore::Impl::Configure() {
  // Until the file has passed its checks nothing may write to it (no WAL switch, no checkpoint
  // on close): a damaged file is kept exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, 2000);

  std::string verdict;
  // The full check, indexes included: a key index out of step with its table passes the quick
  // check, and every later write of that key then fails. A store of a few dozen keys checks in
  // well under a millisecond.
  int rc = PragmaText(db, "PRAGMA integrity_check", &verdict);
  // A plain error on a file that opened is a header no version of SQLite reads ("unsupported file
  // format"): left in place it would keep every later run from saving.
  if (rc != SQLITE_OK) return Fail(db, rc, rc == SQLITE_ERROR ? Outcome::Damaged : Classify(rc));
  if (verdict != "ok") {
    // The answer lists problems one per line; the log line keeps them on one line, briefly.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict.size() > 200) verdict = verdict.substr(0, 200) + "...";
    return {Outcome::Damaged, "failed its integrity check: " + verdict};
  }
  // A header that names a file format newer than SQLite writes turns the file read-only once
  // read: left in place, no later run could save.
  if (sqlite3_db_readonly(db, "main") == 1)
    return {Outcome::Damaged, "its header names a file format that cannot be written"};

  rc = sqlite3_exec(db,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                    "kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)",
                    nullptr, nullptr, nullptr);
  // A plain SQL error here means a foreign schema (an index or view named prefs, say).
  if (rc != SQLITE_OK) return Fail(db, rc, rc == SQLITE_ERROR ? Outcome::Damaged : Classify(rc));

  rc = sqlite3_prepare_v3(
      db,
      "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
      "ival = excluded.ival, fval = excluded.fval, sval = excluded.sval",
      -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  if (rc != SQLITE_OK) {
    return {rc == SQLITE_ERROR ? Outcome::Damaged : Classify(rc),
            std::string("unreadable schema: ") + sqlite3_errmsg(db)};
  }
  return {};
}

Attempt PreferenceStore::Impl::Load() {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    return {rc == SQLITE_ERROR ? Outcome::Damaged : Classify(rc),
            std::string("unreadable schema: ") + sqlite3_errmsg(db)};
  }
  int skipped = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const int kind = sqlite3_column_int(stmt, 1);
    const sqlite3_int64 ival = sqlite3_column_int64(stmt, 2);
    if (kind == kInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      cache.insert_or_assign(std::move(key), static_cast<int>(ival));
    } else if (kind == kFloat && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      cache.insert_or_assign(std::move(key),
                             std::bit_cast<float>(static_cast<std::uint32_t>(ival)));
    } else if (kind == kString && sqlite3_column_type(stmt, 3) == SQLITE_TEXT) {
      const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
      cache.insert_or_assign(std::move(key),
                             std::string(s, static_cast<size_t>(sqlite3_column_bytes(stmt, 3))));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Fail(db, rc, Classify(rc));
  if (skipped > 0) {
    Log::Warning("Preference database " + Describe(file) + ": ignored " + std::to_string(skipped) +
                 " unreadable entries");
  }
  return {};
}

Attempt PreferenceStore::Impl::EnableWal() {
  // WAL with synchronous=NORMAL: a commit is a write() into the WAL, which the kernel keeps once
  // the call returns, so it survives SIGKILL; only power loss can drop the commits made since the
  // last checkpoint, and Save() checkpoints with fsync. The file itself is never left corrupt.
  std::string mode;
  int rc = PragmaText(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return Fail(db, rc, Classify(rc));
  if (mode != "wal" && mode != "memory") {
    Log::Warning("Preference database " + Describe(file) + " cannot use a WAL journal (mode " +
                 mode + "); continuing with it");
  }
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc, Classify(rc));

  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

// The saved progress read without writing anything: when the WAL's companions cannot be
// made, the file is read as it stands, which holds everything after a clean exit.
Attempt PreferenceStore::Impl::ReadOnly() {
  cache.clear();
  const std::string uri = "file:" + file.string();
  for (const std::string& target : {uri, uri + "?immutable=1"}) {
    std::error_code ec;
    // Immutable reading ignores the WAL, so only when it holds nothing.
    if (target != uri && std::filesystem::file_size(WithSuffix(file, "-wal"), ec) > 0 && !ec) break;
    const int rc =
        sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Attempt attempt = rc == SQLITE_OK ? Load() : Fail(db, rc, Outcome::Failed);
    Close();
    if (attempt.outcome == Outcome::Ok) return attempt;
  }
  cache.clear();
  return {Outcome::Failed, "cannot be read either"};
}

void PreferenceStore::Impl::PlayOnReadOnly(const std::string& reason) {
  unwritable = true;
  lastRetry = std::chrono::steady_clock::now();
  Log::Error("Preference database " + Describe(file) + " cannot be written (" + reason +
             "); playing on with the saved progress, but progress cannot be saved until space "
             "is freed or the folder can be written again; the game keeps trying");
}

// Writes what waits, once the file can be written again.
void PreferenceStore::Impl::Retry() {
  lastRetry = std::chrono::steady_clock::now();
  if (!db) {
    auto kept = std::move(cache);
    if (TryOpen(file.string()).outcome != Outcome::Ok) {
      cache = std::move(kept);
      return;
    }
    for (const auto& key : unsaved) cache.insert_or_assign(key, kept.at(key));
  }
  const bool was = std::exchange(unwritable, false);
  for (const auto& key : std::exchange(unsaved, {})) Write(key, cache.at(key));
  if (was && unsaved.empty())
    Log::Info("Preference database " + Describe(file) + " can be written again");
}

bool PreferenceStore::Impl::MoveAside(std::filesystem::path* damaged, std::string* error) const {
  namespace fs = std::filesystem;
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const std::string base = file.string() + ".damaged-" + std::to_string(now);
  *damaged = base;
  std::error_code ec;
  for (int n = 2; fs::exists(*damaged, ec) || fs::exists(WithSuffix(*damaged, "-wal"), ec); ++n) {
    *damaged = base + "-" + std::to_string(n);
  }
  // A stale WAL beside a fresh file could be replayed into it, so the companions go first.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, suffix);
    if (fs::exists(from, ec)) fs::rename(from, WithSuffix(*damaged, suffix), ec);
  }
  fs::rename(file, *damaged, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  SyncDirectory(file.parent_path());
  return true;
}

void PreferenceStore::Impl::Open(const std::filesystem::path& requested) {
  file = requested;
  if (file == kMemory) {
    const Attempt a = TryOpen(kMemory);
    if (a.outcome != Outcome::Ok)
      Log::Error("Cannot open an in-memory preference store: " + a.reason);
    return;
  }

  std::error_code ec;
  Attempt attempt;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    attempt = {Outcome::Failed, "cannot create its folder: " + ec.message()};
  } else {
    attempt = TryOpen(file.string());
  }

  if (attempt.outcome == Outcome::Damaged) {
    std::filesystem::path damaged;
    std::string moveError;
    if (MoveAside(&damaged, &moveError)) {
      const std::string what = "Preference database " + Describe(file) + " is damaged (" +
                               attempt.reason + "); moved it to " + Describe(damaged);
      attempt = TryOpen(file.string());
      if (attempt.outcome == Outcome::Ok) {
        Log::Error(what + " and started with empty preferences");
        return;
      }
      attempt.reason = what + ", but a fresh file cannot be made either: " + attempt.reason;
    } else {
      attempt.reason += "; it could not be moved aside (" + moveError + ") and is left untouched";
    }
  }
  if (attempt.outcome == Outcome::Ok) return;
  // Saved progress that cannot be written is still the player's: it is played on, not hidden.
  if (attempt.outcome == Outcome::Failed && std::filesystem::exists(file, ec) &&
      ReadOnly().outcome == Outcome::Ok)
    return PlayOnReadOnly(attempt.reason);

  Log::Error("Cannot open preference database " + Describe(file) + " (" + attempt.reason +
             "); preferences of this run are kept in memory only and will not be saved");
  const Attempt fallback = TryOpen(kMemory);
  if (fallback.outcome != Outcome::Ok)
    Log::Error("Cannot open an in-memory preference store: " + fallback.reason);
}

void PreferenceStore::Impl::Write(const std::string& key, const Value& value) {
  if (unwritable) {
    unsaved.insert(key);
    if (std::chrono::steady_clock::now() - lastRetry > kRetryInterval) Retry();
    return;
  }
  if (!upsert) return;
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // The bit pattern is the value of record (exact, NaN payloads and -0 included); the REAL
    // column only makes the file readable in the sqlite3 shell.
    sqlite3_bind_int64(upsert, 3, std::bit_cast<std::uint32_t>(*f));
    sqlite3_bind_double(upsert, 4, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(upsert);
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  if (rc == SQLITE_DONE) {
    writeErrorLogged = false;
    return;
  }
  unsaved.insert(key);  // for the next explicit save to try again
  if (!writeErrorLogged) {
    writeErrorLogged = true;
    Log::Error("Cannot write preference \"" + key + "\" to " + Describe(file) + ": " +
               sqlite3_errmsg(db) + "; it is tried again at the next save");
  }
}

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>()) {
  impl_->Open(file);
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  auto impl = std::make_unique<Impl>();
  impl->Open(kMemory);
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  const auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
  const auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  return impl_->cache.contains(key);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  impl_->cache.insert_or_assign(key, value);
  impl_->Write(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  impl_->cache.insert_or_assign(key, value);
  impl_->Write(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  const auto [it, inserted] = impl_->cache.insert_or_assign(key, value);
  impl_->Write(key, it->second);
}

void PreferenceStore::Save() {
  Impl& s = *impl_;
  if (!s.unsaved.empty()) s.Retry();
  if (!s.db || s.openedAs == kMemory) return;
  if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
  // With synchronous=NORMAL a checkpoint fsyncs the WAL, copies it into the database file and
  // fsyncs that; TRUNCATE then empties the WAL so the file alone holds everything.
  const int rc =
      sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("Cannot save preference database " + Describe(s.file) + ": " + sqlite3_errmsg(s.db));
    return;
  }
  if (s.syncDirOnSave) {
    SyncDirectory(s.file.parent_path());
    s.syncDirOnSave = false;
  }
}

bool PreferenceStore::savesToDisk() const {
  return impl_->db && impl_->openedAs != kMemory && !impl_->unwritable;
}

const std::filesystem::path& PreferenceStore::file() const {
  return impl_->file;
}

}  // namespace platform
