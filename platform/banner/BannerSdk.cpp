/*
 * Keeps weak references to the views it creates, so callers own them and a dropped view falls off
 * the list. A load only sets a due time through LoadStarted; BeginFrame later picks the views
 * whose time has come and tells each whether it was filled, and the view raises its own events.
 * The list stays in creation order, which the queries rely on.
 */
#include "platform/banner/BannerSdk.h"

#include "platform/core/Log.h"

namespace platform::banner {

BannerSdk::BannerSdk(Engine& engine) : engine_(engine) {
  Log::Info("Banner ad SDK stand-in: no ad network is reached; banners fill locally");
}

double BannerSdk::Now() const {
  return engine_.time().unscaledTime;
}

std::shared_ptr<BannerView> BannerSdk::CreateView(const std::string& adUnitId, AdSize size,
                                                  AdPosition position) {
  auto view = std::make_shared<BannerView>(*this, adUnitId, size, position);
  views_.push_back(view);
  return view;
}

std::vector<const BannerView*> BannerSdk::views() const {
  std::vector<const BannerView*> out;
  for (const auto& weak : views_)
    if (auto view = weak.lock(); view && !view->destroyed()) out.push_back(view.get());
  return out;
}

std::vector<const BannerView*> BannerSdk::visibleViews() const {
  std::vector<const BannerView*> out;
  for (const BannerView* view : views())
    if (view->visible()) out.push_back(view);
  return out;
}

// Walks from the newest back, so where views overlap the last created wins. Right and bottom edges
// are outside: a view at x = 206, 320 wide, takes 206 up to but not including 526.
BannerView* BannerSdk::ViewAt(float x, float y) const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    auto view = it->lock();
    if (!view || !view->visible()) continue;
    ScreenRect r = view->rect();
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return view.get();
  }
  return nullptr;
}

void BannerSdk::LoadStarted(BannerView& view) {
  ++loadRequests_;
  view.loadDoneAt_ = Now() + settings_.loadSeconds;
}

void BannerSdk::Forget(const BannerView& view) {
  std::erase_if(views_, [&](const std::weak_ptr<BannerView>& weak) {
    auto held = weak.lock();
    return !held || held.get() == &view;
  });
}

void BannerSdk::BeginFrame() {
  std::erase_if(views_, [](const std::weak_ptr<BannerView>& weak) { return weak.expired(); });
  // A handler may create or destroy views, so work on a snapshot.
  std::vector<std::shared_ptr<BannerView>> due;
  // The shared pointers also keep a due view alive if a handler drops its owner's last reference.
  for (const auto& weak : views_)
    if (auto view = weak.lock(); view && view->loading() && Now() >= view->loadDoneAt_)
      due.push_back(view);
  // loading() is asked again, since an earlier handler may have destroyed this view; a skipped
  // view draws no random number.
  for (const auto& view : due)
    if (view->loading()) view->FinishLoad(engine_.random().Value() < settings_.fillRate);
}

}  // namespace platform::banner
