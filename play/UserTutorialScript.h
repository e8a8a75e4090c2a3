// Walks a first-time player through the tutorial objects one at a time and marks the tutorial
// done under "FirstTime" once the sequence has been passed.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"

class UserTutorialScript : public platform::Component {
 public:
  std::vector<platform::Handle<platform::GameObject>> ObjectsArray;  // step 0 shows first

  // Advances the tutorial by one step while it is pending.
  void GuideUser();

  void Start() override;

 private:
  void ShowOnly(int step);

  int count = 0;
};
