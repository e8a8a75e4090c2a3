// The stand-in ads as a player sees them in the window: banners as strips where the banner SDK
// or the mediation layer places them, and a playing full-screen ad as an overlay that takes
// every tap and ends by the player's choice.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace platform {

struct AdChoice {
  ui::ScreenRect rect;  // window pixels
  bool completes;       // watched to the end (or closed), rather than skipped
  std::string caption;
};

class AdOverlay {
 public:
  // Asks the mediation stand-in to leave the end of every ad to the player.
  static void LetPlayerFinishAds(Engine& engine);

  // Where the visible banners are, in window pixels.
  static std::vector<ui::ScreenRect> BannerRects(Engine& engine, Vec2 window);
  // What the ad on screen is, for its overlay; empty when none plays.
  static std::string PlayingTitle(Engine& engine);
  // The overlay's buttons while an ad plays; none otherwise.
  static std::vector<AdChoice> Choices(Engine& engine, Vec2 window);
  // A pointer lifted at `point`: while an ad plays the overlay takes it (true), and a choice
  // under it ends the ad.
  static bool PointerUp(Engine& engine, Vec2 window, Vec2 point);
  static bool Playing(Engine& engine);
};

}  // namespace platform
