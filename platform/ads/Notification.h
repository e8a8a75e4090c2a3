// A notification of a vendor SDK stand-in: handlers subscribe, get an id back, and withdraw by
// that id. Raising calls a copy of the list, so a handler may withdraw itself or others.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void Unsubscribe(SubscriptionId id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  std::size_t subscriberCount() const { return handlers_.size(); }

  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot)
      if (Subscribed(id)) handler(args...);
  }

 private:
  bool Subscribed(SubscriptionId id) const {
    for (const auto& entry : handlers_)
      if (entry.first == id) return true;
    return false;
  }

  std::vector<std::pair<SubscriptionId, Handler>> handlers_;
  SubscriptionId lastId_ = 0;
};

}  // namespace platform
