/*
 * Sends each log line to stderr and to the attached sinks through one process-wide registry. Info,
 * Warning and Error all go through Write, which holds the registry's mutex while the sinks take
 * the line, so lines from several threads arrive whole and in one order. File and capture sinks
 * attach themselves when built and detach when destroyed. CaptureLog has a mutex of its own
 * because its queries run without the registry's.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <iostream>

namespace platform {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  TerminalLogSink terminal;
  LogLevel terminalLowest = LogLevel::Info;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  Registry& r = registry();
  LogLine line{level, std::string(text)};
  // Held while the sinks run, so a sink must not log, or add or remove sinks, from its own Write:
  // that would lock this mutex twice.
  std::lock_guard lock(r.mutex);
  // The lowest level limits the terminal alone; attached sinks get every line.
  if (level >= r.terminalLowest) r.terminal.Write(line);
  for (LogSink* sink : r.sinks) sink->Write(line);
}

void Log::AddSink(LogSink* sink) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.sinks.push_back(sink);
}

// Waits for a Write in progress, so once this returns the log no longer uses the sink. A sink
// added twice loses both entries.
void Log::RemoveSink(LogSink* sink) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase(r.sinks, sink);
}

void Log::SetTerminalLevel(LogLevel lowest) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.terminalLowest = lowest;
}

void TerminalLogSink::Write(const LogLine& line) {
  std::cerr << '[' << ToString(line.level) << "] " << line.text << '\n';
}

FileLogSink::FileLogSink(const std::filesystem::path& file) : out_(file, std::ios::app) {
  Log::AddSink(this);
}

FileLogSink::~FileLogSink() {
  Log::RemoveSink(this);
}

void FileLogSink::Write(const LogLine& line) {
  out_ << '[' << ToString(line.level) << "] " << line.text << '\n';
  // Hands the line to the system at once, so a later crash of the game does not lose it.
  out_.flush();
}

CaptureLog::CaptureLog() {
  Log::AddSink(this);
}
CaptureLog::~CaptureLog() {
  Log::RemoveSink(this);
}

void CaptureLog::Write(const LogLine& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<LogLine> CaptureLog::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool CaptureLog::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int CaptureLog::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

int CaptureLog::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.level == level; }));
}

void CaptureLog::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
