// A text label.
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace platform::ui {

class Label : public Widget {
 public:
  std::string text;
  float fontSize = 28;
  Color color;
};

}  // namespace platform::ui
