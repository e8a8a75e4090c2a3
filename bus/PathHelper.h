// A checkpoint on the route: when the bus passes it, it and every checkpoint before it leave
// the checkpoint line, and a saving checkpoint stores where the bus was.
#pragma once

#include "platform/core/Component.h"

class PathHelper : public platform::Component {
 public:
  bool isSaveGame = false;

  void OnTriggerEnter(platform::Collider& other) override;
};
