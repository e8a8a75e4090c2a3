// Types a message into a text widget one character at a time; the level controller uses it to
// type the objective onto the objective screen.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

class TextTyper : public platform::Component {
 public:
  std::string message;
  float typingDelay = 0;  // seconds of scaled time between two characters
  platform::Handle<platform::ui::Label> TextObj;

  // Empties the widget and types `_message` out; an earlier message still typing carries on.
  void ResetText(const std::string& _message);

  void OnEnable() override;

 private:
  platform::Routine TypeText();

  std::u16string messageArray;
};
