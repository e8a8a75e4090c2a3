// Numbers from outside files as the game holds them: narrowed to float (or int) first and only
// then checked, so a value that is finite as a double but infinite as a float is refused.
#pragma once

#include <optional>
#include <string>

namespace platform::io {

// The closed range a field accepts.
struct Bounds {
  double min;
  double max;
  // "from MIN to MAX", for error lines.
  std::string Describe() const;
};

// The value as a float, or nullopt when it is not finite as a float or lies outside `bounds`.
std::optional<float> NarrowFloat(double value, Bounds bounds);
// The value as an int, or nullopt when it is not a whole number within `bounds`.
std::optional<int> NarrowInt(double value, Bounds bounds);
// A decimal or hexadecimal float that fills the whole text, narrowed and checked as above.
std::optional<float> ParseFloat(const std::string& text, Bounds bounds);

}  // namespace platform::io
