/*
 * Splits a packed 0xRRGGBB value into channels from 0 to 1: 0xF4B400 gives about 0.96, 0.71 and 0.
 */
#include "art/Palette.h"

namespace art {

platform::ui::Color Hex(std::uint32_t rgb, float alpha) {
  auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), alpha};
}

}  // namespace art
