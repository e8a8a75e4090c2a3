// What every harness shares: a check that stops the run with the input kept when a property
// fails, and a log that collects lines instead of printing them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

// A broken property is a finding: libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

namespace fuzz {

// Lines logged while it lives; the terminal stays silent, so the fuzzer runs at full speed.
class QuietLog {
 public:
  QuietLog() { platform::Log::SetTerminalLevel(kSilent); }
  int Errors() const { return capture_.Count(platform::LogLevel::Error); }
  const platform::CaptureLog& lines() const { return capture_; }

 private:
  // Above every level, so that no line reaches the terminal.
  static constexpr auto kSilent = static_cast<platform::LogLevel>(3);
  platform::CaptureLog capture_;
};

inline std::string Text(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
