// An ordered list of calls that scene data binds to a component (enter, exit, activation...).
// Invoking runs them in the order they were added.
#pragma once

#include <functional>
#include <vector>

namespace platform {

class EventList {
 public:
  void AddListener(std::function<void()> call) { calls_.push_back(std::move(call)); }
  void RemoveAllListeners() { calls_.clear(); }
  std::size_t size() const { return calls_.size(); }

  void Invoke() const {
    // Copy: a call may add to this list or remove the object that owns it.
    auto calls = calls_;
    for (auto& call : calls) call();
  }

 private:
  std::vector<std::function<void()>> calls_;
};

}  // namespace platform
