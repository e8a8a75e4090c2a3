// The game log: information, warning and error lines sent to every attached sink.
// Process-wide and safe to call from any thread (the analytics continuation logs off the main
// thread).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The terminal sink is on by default; quiet runs keep only warnings and errors.
  static void SetTerminalLevel(LogLevel lowest);
};

// Writes lines to stderr, prefixed by their level.
class TerminalLogSink final : public LogSink {
 public:
  void Write(const LogLine& line) override;
};

// Appends lines to a file.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::filesystem::path& file);
  ~FileLogSink() override;
  void Write(const LogLine& line) override;

 private:
  std::ofstream out_;
};

// Collects every line while it exists; tests assert on what the game logged.
class CaptureLog final : public LogSink {
 public:
  CaptureLog();
  ~CaptureLog() override;
  CaptureLog(const CaptureLog&) = delete;
  CaptureLog& operator=(const CaptureLog&) = delete;

  void Write(const LogLine& line) override;
  std::vector<LogLine> Lines() const;
  bool Contains(std::string_view text) const;  // some line holds the text
  int Count(std::string_view text) const;      // lines that hold the text
  int Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

const char* ToString(LogLevel level);

}  // namespace platform
