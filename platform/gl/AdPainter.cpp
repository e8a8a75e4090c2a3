/*
 * Paints the banner strips and then, while an ad plays, a nearly opaque curtain over the whole
 * window with the title and the choice buttons on top.
 */
#include "platform/gl/AdPainter.h"

#include <algorithm>

#include "platform/window/AdOverlay.h"

namespace platform::gl {
namespace {

constexpr ui::Color kBanner{0.95f, 0.95f, 0.9f, 1};
constexpr ui::Color kBannerInk{0.2f, 0.2f, 0.25f, 1};
constexpr ui::Color kCurtain{0.05f, 0.05f, 0.08f, 0.94f};
constexpr ui::Color kChoice{0.2f, 0.6f, 0.3f, 1};
constexpr ui::Color kSkip{0.45f, 0.45f, 0.5f, 1};

}  // namespace

void PaintAds(UiRenderer& ui, Engine& engine, Vec2 window) {
  for (const ui::ScreenRect& r : AdOverlay::BannerRects(engine, window)) {
    ui.Rect(r, kBanner);
    // The text takes 40% of the strip's height, capped at 26 units of a 720-high layout: in a
    // window 1080 high, a strip of 90 gets 36 and one of 120 gets the cap, 39.
    ui.Text("Ad banner (stand-in)", r, std::min(r.height * 0.4f, window.y / 720 * 26), kBannerInk);
  }
  if (!AdOverlay::Playing(engine)) return;
  float k = window.y / 720;
  ui.Rect({0, 0, window.x, window.y}, kCurtain);
  ui.Text(AdOverlay::PlayingTitle(engine), {0, window.y * 0.3f, window.x, 80 * k}, 40 * k,
          ui::Color::White());
  for (const AdChoice& choice : AdOverlay::Choices(engine, window)) {
    ui.RoundedRect(choice.rect, choice.rect.height / 4, choice.completes ? kChoice : kSkip);
    ui.Text(choice.caption, choice.rect, 28 * k, ui::Color::White());
  }
}

}  // namespace platform::gl
