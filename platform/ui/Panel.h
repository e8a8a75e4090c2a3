// A screen of the modal stack: the newest panel shown is on top, opaque; what lies behind it is
// dimmed and takes no taps. Showing a panel (or raising one that is already shown) puts it on
// top; hiding it uncovers the one beneath. A panel that comes on top fades in quickly.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform::ui {

class Panel : public Component {
 public:
  static constexpr double kFadeIn = 0.15;  // seconds, unscaled, so a paused game fades too

  bool dimsBehind = true;
  bool fades = true;  // a loading screen shows at once

  void OnEnable() override { Raise(); }
  // On top of every panel shown so far.
  void Raise();
  std::uint64_t shownAt() const { return shownAt_; }
  // 0 when it has just come on top, 1 once it has faded in.
  float Opacity() const;

 private:
  static inline std::uint64_t clock_ = 0;
  std::uint64_t shownAt_ = 0;
  double raisedTime_ = -kFadeIn;
};

// Shows `object` and puts its panel, if it has one, on top.
void ShowOnTop(GameObject& object);

}  // namespace platform::ui
