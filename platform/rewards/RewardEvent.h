// A list of listeners with an int argument (a day or a reward index). A listener may
// unsubscribe itself, or others, while the event is being raised.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::rewards {

template <class... Args>
class RewardEvent {
 public:
  using Token = std::uint64_t;

  Token Subscribe(std::function<void(Args...)> listener) {
    listeners_.push_back({++last_, std::move(listener)});
    return last_;
  }
  void Unsubscribe(Token token) {
    std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
  }
  bool hasListeners() const { return !listeners_.empty(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Raise(Args... args) {
    auto snapshot = listeners_;
    for (auto& e : snapshot)
      if (Subscribed(e.token)) e.listener(args...);
  }

 private:
  struct Entry {
    Token token;
    std::function<void(Args...)> listener;
  };
  bool Subscribed(Token token) const {
    for (const auto& e : listeners_)
      if (e.token == token) return true;
    return false;
  }
  std::vector<Entry> listeners_;
  Token last_ = 0;
};

}  // namespace platform::rewards
