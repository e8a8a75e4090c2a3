/*
 * Finds out whether a video request worked by watching the ad mediation while it runs, then hides
 * or shows the prompt. The request is kept so that TryAgain can repeat it.
 */
#include "menus/RewardedVideoPrompt.h"

#include "platform/ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/ui/Panel.h"

void RewardedVideoPrompt::Ask(std::function<void()> request) {
  request_ = std::move(request);
  if (!request_) return;
  auto& mediation = engine().system<platform::ads::AdMediation>();
  bool shown = false;
  auto seen = [&shown](platform::ads::AdNetwork, const std::string&) { shown = true; };
  // A video that ends inside `request_()` is no longer in `playing()` afterwards, so these
  // subscriptions catch it.
  const auto completed = mediation.rewardedCompleted.Subscribe(seen);
  const auto skipped = mediation.rewardedSkipped.Subscribe(seen);
  request_();
  // `seen` refers to the local `shown`, so both subscriptions must go before Ask returns.
  mediation.rewardedCompleted.Unsubscribe(completed);
  mediation.rewardedSkipped.Unsubscribe(skipped);
  const auto& playing = mediation.playing();
  shown = shown || (playing && playing->kind == platform::ads::AdKind::RewardedVideo);
  if (shown)
    gameObject().SetActive(false);
  else
    platform::ui::ShowOnTop(gameObject());
}

void RewardedVideoPrompt::TryAgain() {
  Ask(request_);
}

std::function<void()> RewardedVideoPrompt::Asking(RewardedVideoPrompt& prompt,
                                                  std::function<void()> request) {
  // The handle is tested at call time, as the returned function may outlive the prompt.
  return [p = platform::Handle<RewardedVideoPrompt>(prompt), request = std::move(request)] {
    if (p) p->Ask(request);
  };
}
