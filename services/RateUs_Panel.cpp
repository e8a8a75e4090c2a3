/*
 * Turns a star press into a pending rating and acts on it when submitted. review records the
 * number and enables the submit button; submit opens the store page for four stars or more, then
 * closes through panelactive after a short delay, while Cancel closes at once.
 */
#include "services/RateUs_Panel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "play/UiController.h"
#include "state/GameConfiguration.h"

namespace {
const platform::ui::Color kLitStar{1, 235.0f / 255, 4.0f / 255, 1};
// The store's web page for apps; the query names the game.
const char* const kStoreWebPage = "https://play.google.com/store/apps/details?id=";
}  // namespace

void RateUs_Panel::Start() {
  if (closeBtn) closeBtn->AddListener([this] { Cancel(); });
  if (submitbtn) submitbtn->AddListener([this] { submit(); });
}

void RateUs_Panel::review(int _stars) {
  stars = _stars;
  // Clears every star first, so lowering a rating works: 2 after 5 leaves only the first two lit.
  for (const auto& star : starButtons) ColourStar(star, false);
  for (int i = 0; i < _stars && i < static_cast<int>(starButtons.size()); ++i)
    ColourStar(starButtons[i], true);
  if (submitbtn) submitbtn->interactable = true;
}

void RateUs_Panel::ColourStar(const platform::Handle<platform::ui::Button>& star, bool lit) {
  if (!star) return;
  auto* image = star->gameObject().GetComponent<platform::ui::Image>();
  if (!image) return;
  image->color = lit ? kLitStar : platform::ui::Color::White();
  // Without a picture for this state the button keeps its current sprite and only the colour
  // changes.
  if (const auto& picture = lit ? litStar : unlitStar) image->sprite = picture;
}

void RateUs_Panel::submit() {
  float delay = 0.006f;
  if (stars >= 4) {
    auto& app = engine().application();
    app.OpenURL(kStoreWebPage + app.identifier());
    delay = 0.009f;
  }
  Invoke([this] { panelactive(); }, delay);
  // Stored for low ratings too, but not by Cancel.
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::ReviewedKey, 1);
}

void RateUs_Panel::Cancel() {
  panelactive();
}

void RateUs_Panel::panelactive() {
  if (!UiController::instance) return;
  UiController::instance->ShowRateUsPanael(false);
  UiController::instance->ShowGameCompletePanel();
}
