/*
 * Lays out banners and the full-screen ad's buttons in window pixels, and passes the player's
 * choice back to the mediation layer. Nothing is stored here: each call reads the banner SDK and
 * AdMediation again, so drawing and hit testing agree as long as both pass the same window size.
 * Banner rectangles are worked out in dp first and scaled afterwards.
 */
#include "platform/window/AdOverlay.h"

#include "platform/ads/AdMediation.h"
#include "platform/banner/BannerSdk.h"

namespace platform {
namespace {

constexpr float kDefaultScreenWidth = 732, kDefaultScreenHeight = 412;  // dp

struct DpScreen {
  float width = kDefaultScreenWidth, height = kDefaultScreenHeight;
};

// Without the banner SDK the default size stands in, so mediation banners can still be placed.
DpScreen ScreenOf(Engine& engine) {
  if (auto* sdk = engine.findSystem<banner::BannerSdk>())
    return {sdk->settings().screenWidth, sdk->settings().screenHeight};
  return {};
}

// Banners keep their shape and their edge: the size follows the screen's height, and a banner
// at the left, the middle or the right stays there on a screen of any width.
ui::ScreenRect ToWindow(const banner::ScreenRect& r, DpScreen dp, Vec2 window) {
  // Pixels per dp, from height alone. On a 412 dp high screen and a 1648 x 824 window, k is 2: a
  // 320 x 50 banner at bottom centre becomes 640 x 100 at x = 504, y = 724. One as wide as the dp
  // screen spans the whole window instead.
  float k = window.y / dp.height;
  float w = r.width >= dp.width ? window.x : r.width * k, h = r.height * k;
  float x = (window.x - w) / 2;
  // The left edge is tested first; a banner touching neither side is centred, whatever its exact
  // x.
  if (r.x <= 0)
    x = 0;
  else if (r.x + r.width >= dp.width)
    x = window.x - w;
  return {x, r.y * k, w, h};
}

banner::ScreenRect Place(ads::BannerPosition position, ads::BannerSize size, DpScreen dp) {
  auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  float left = 0, centreX = (dp.width - w) / 2, right = dp.width - w;
  float top = 0, centreY = (dp.height - h) / 2, bottom = dp.height - h;
  switch (position) {
    case ads::BannerPosition::Top:
      return {centreX, top, w, h};
    case ads::BannerPosition::Bottom:
      return {centreX, bottom, w, h};
    case ads::BannerPosition::TopLeft:
      return {left, top, w, h};
    case ads::BannerPosition::TopRight:
      return {right, top, w, h};
    case ads::BannerPosition::BottomLeft:
      return {left, bottom, w, h};
    case ads::BannerPosition::BottomRight:
      return {right, bottom, w, h};
    case ads::BannerPosition::Center:
      return {centreX, centreY, w, h};
  }
  // Fallback for a position outside the enumerators: top centre.
  return {centreX, top, w, h};
}

}  // namespace

void AdOverlay::LetPlayerFinishAds(Engine& engine) {
  auto& mediation = engine.system<ads::AdMediation>();
  // Works on the present settings so that Configure changes the outcome and keeps the rest.
  ads::AdMediationSettings settings = mediation.settings();
  settings.headlessOutcome = ads::ShowOutcome::AskPlayer;
  mediation.Configure(settings);
}

std::vector<ui::ScreenRect> AdOverlay::BannerRects(Engine& engine, Vec2 window) {
  std::vector<ui::ScreenRect> rects;
  DpScreen dp = ScreenOf(engine);
  if (auto* sdk = engine.findSystem<banner::BannerSdk>())
    for (const banner::BannerView* view : sdk->visibleViews())
      rects.push_back(ToWindow(view->rect(), dp, window));
  if (auto* mediation = engine.findSystem<ads::AdMediation>())
    for (auto network :
         {ads::AdNetwork::AdMob, ads::AdNetwork::AppLovin, ads::AdNetwork::ThirdNetwork}) {
      ads::MediationBanner b = mediation->banner(network);
      // A network's banner counts only while it is shown and not destroyed.
      if (b.shown && !b.destroyed)
        rects.push_back(ToWindow(Place(b.position, b.size, dp), dp, window));
    }
  return rects;
}

bool AdOverlay::Playing(Engine& engine) {
  auto* mediation = engine.findSystem<ads::AdMediation>();
  return mediation && mediation->playing();
}

std::string AdOverlay::PlayingTitle(Engine& engine) {
  if (!Playing(engine)) return {};
  // The Playing check above guarantees both pointers here are non-null.
  const ads::AdCall& ad = *engine.findSystem<ads::AdMediation>()->playing();
  return std::string(ads::ToString(ad.network)) + " " + ads::ToString(ad.kind) + " (stand-in ad)";
}

std::vector<AdChoice> AdOverlay::Choices(Engine& engine, Vec2 window) {
  if (!Playing(engine)) return {};
  // Sizes are written for a window 720 pixels high. At 1920 x 1080, k is 1.5, so buttons are 450 x
  // 120 at y = 702, and the pair starts at x = 480 and x = 990.
  float k = window.y / 720;
  float w = 300 * k, h = 80 * k, y = window.y * 0.65f;
  ads::AdKind kind = engine.findSystem<ads::AdMediation>()->playing()->kind;
  // An interstitial has no skip: its one button, centred, reports the ad as completed.
  if (kind == ads::AdKind::Interstitial) return {{{(window.x - w) / 2, y, w, h}, true, "Close"}};
  float gap = 40 * k;
  return {{{window.x / 2 - gap / 2 - w, y, w, h}, false, "Skip"},
          {{window.x / 2 + gap / 2, y, w, h}, true, "Watch to the end"}};
}

bool AdOverlay::PointerUp(Engine& engine, Vec2 window, Vec2 point) {
  if (!Playing(engine)) return false;
  for (const AdChoice& choice : Choices(engine, window)) {
    if (!choice.rect.Contains(point)) continue;
    // Choices returned its own list, so the rectangles don't depend on the ad that ends here.
    engine.findSystem<ads::AdMediation>()->FinishShow(choice.completes);
    break;
  }
  // A tap that misses the buttons is still consumed, and the ad plays on.
  return true;
}

}  // namespace platform
