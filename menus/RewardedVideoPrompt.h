// Tells the player when the rewarded video they asked for is not ready (the ad networks load
// their first video only once asked) and offers to try again, instead of the tap doing nothing.
#pragma once

#include <functional>

#include "platform/core/Component.h"

class RewardedVideoPrompt : public platform::Component {
 public:
  static constexpr const char* kMessage = "No video is ready yet. Try again in a moment.";

  // Runs `request`; when no rewarded video starts (or plays through at once), shows this
  // prompt, whose try-again button repeats the request.
  void Ask(std::function<void()> request);
  void TryAgain();

  // `request` wrapped so that it asks through the prompt on `prompt`'s object.
  static std::function<void()> Asking(RewardedVideoPrompt& prompt, std::function<void()> request);

 private:
  std::function<void()> request_;
};
