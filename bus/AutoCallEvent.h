// Raises scene-bound calls each time its object is switched on or off.
#pragma once

#include "platform/core/Component.h"
#include "platform/events/EventList.h"

class AutoCallEvent : public platform::Component {
 public:
  platform::EventList ActivatedEvent;
  platform::EventList DeactivatedEvent;

  void OnEnable() override;
  void OnDisable() override;
};
