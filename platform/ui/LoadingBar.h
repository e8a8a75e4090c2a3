// A loading screen's bar: its image fills with the progress of the scene load under way.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace platform::ui {

class LoadingBar : public Component {
 public:
  Handle<Image> fill;

  void OnEnable() override;
  void Update() override;
};

}  // namespace platform::ui
