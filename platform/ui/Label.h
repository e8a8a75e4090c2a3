// A text label, on a rounded plate of its own when `background` is not clear (HUD text over
// the moving world).
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace platform::ui {

class Label : public Widget {
 public:
  std::string text;
  float fontSize = 28;
  Color color;
  Color background = Color::Clear();
};

}  // namespace platform::ui
