// Number-to-text as the game shows and logs numbers: the shortest form that reads back to the
// same value ("3.5", "100", "0.1"), never a fixed six decimals.
#pragma once

#include <charconv>
#include <string>

namespace platform {

inline std::string ToText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("NaN");
}

inline std::string ToText(double value) {
  return ToText(static_cast<float>(value));
}

inline std::string ToText(int value) {
  return std::to_string(value);
}
inline std::string ToText(long value) {
  return std::to_string(value);
}

}  // namespace platform
