// Relays a 3D trigger volume's enter, stay and exit to authored event lists, for bodies of one
// tag only.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/events/EventList.h"

namespace Spinner {

class ItemTrigger : public platform::Component {
 public:
  std::string TargetTag = "Player";
  platform::EventList onTriggerEnter, onTriggerStay, onTriggerExit;

  void SetTargetTag(const std::string& tag) { TargetTag = tag; }
  // Removes `object` after 0.5 s of scaled time.
  void DestroyObject(platform::GameObject& object);

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void Relay(platform::Collider& other, const platform::EventList& events);
};

}  // namespace Spinner
