// The persistent store of int, float and string values by key that holds all saved progress.
// Reads are hash lookups in memory; every write also goes to SQLite at once (WAL journal), so it
// survives a restart and a crash of the process; Save() makes everything written so far durable
// on disk, power loss included. Main thread only: nothing is locked.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class PreferenceStore {
 public:
  // Opens (or creates, with its folder) the database file. A damaged file is moved aside to
  // "<file>.damaged-<unix time>", kept, and the store starts empty with one error line in the
  // log. A file that can be read but not written (a full disk) is played on from memory with one
  // error line, and written again once it can be: an explicit save, and writes every few
  // seconds, try it. A file that cannot be opened or created gives one error line and a store
  // in memory.
  explicit PreferenceStore(const std::filesystem::path& file);
  // A store that lives in memory only, for tests and throwaway runs.
  static std::unique_ptr<PreferenceStore> InMemory();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key that holds no value, or a value of another type, reads as the given default.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Forces every write so far to stable storage (checkpoint with fsync); about a millisecond.
  void Save();

  const std::filesystem::path& file() const;
  // False while values can only be kept in memory (the file could not be opened or written).
  bool savesToDisk() const;

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
