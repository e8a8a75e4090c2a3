// The gift spinner's fixed pointer: remembers the last prize segment that passed into it.
#pragma once

#include <string>

#include "platform/core/Component.h"

class GiftSpinner;

class SpinnerPointer : public platform::Component {
 public:
  platform::Handle<GiftSpinner> Spinner;
  std::string TargetTag = "Item";

  void OnTriggerEnter2D(platform::Collider2D& other) override;
};
