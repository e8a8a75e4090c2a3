/*
 * Turns doubles and text into floats or ints within a closed range, giving nullopt for whatever
 * does not fit. ParseFloat hands its result to NarrowFloat, so parsed text meets the same rule.
 */
#include "platform/io/NumberBounds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::io {
namespace {

std::string Short(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

std::string Bounds::Describe() const {
  return "from " + Short(min) + " to " + Short(max);
}

std::optional<float> NarrowFloat(double value, Bounds bounds) {
  const float narrowed = static_cast<float>(value);
  if (!std::isfinite(narrowed)) return std::nullopt;
  if (narrowed < bounds.min || narrowed > bounds.max) return std::nullopt;
  return narrowed;
}

std::optional<int> NarrowInt(double value, Bounds bounds) {
  if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
  if (value < bounds.min || value > bounds.max) return std::nullopt;
  // The bounds may be wider than int, and casting a double outside int's range is undefined.
  if (value < -2147483648.0 || value > 2147483647.0) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> ParseFloat(const std::string& text, Bounds bounds) {
  // strtod would skip leading space, so it is refused here; the end check below refuses leftovers,
  // as in "1.5x".
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return NarrowFloat(value, bounds);
}

}  // namespace platform::io
