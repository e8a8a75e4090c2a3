// A generic tag trigger: runs scene-bound calls when a body with the target tag enters, stays
// in or leaves its zone, and can switch the entering body off (passengers vanishing into the
// bus, pick-ups).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/events/EventList.h"

class ItemTrigger : public platform::Component {
 public:
  std::string TargetTag = "Player";
  bool deActivate = false;  // switch the entering target off after EnterEvent
  platform::EventList EnterEvent;
  platform::EventList StayEvent;
  platform::EventList ExitEvent;

  void DeActivate(platform::GameObject& obj);
  // Removes `obj` after 0.5 s of game time.
  void DestroyObject(platform::GameObject& obj);
  void SetTargetTag(const std::string& tag);

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};
