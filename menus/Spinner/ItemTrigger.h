// Relays a 3D trigger volume's enter, stay and exit to authored event lists, for bodies of one
// tag only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Spinner {

class ItemTrigger : public platform::Component {
 public:
  using EventList = std::vector<std::function<void()>>;

  std::string TargetTag = "Player";
  EventList onTriggerEnter, onTriggerStay, onTriggerExit;

  void SetTargetTag(const std::string& tag) { TargetTag = tag; }
  // Removes `object` after 0.5 s of scaled time.
  void DestroyObject(platform::GameObject& object);

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void Relay(platform::Collider& other, const EventList& events);
};

}  // namespace Spinner
