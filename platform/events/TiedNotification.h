// A notification of an online-service stand-in whose handlers may be tied to an owner: once the
// owner is removed (its scene ended) the handler is dropped, so a late notification never
// reaches a component that is gone.
//
// Subscribing is safe from any thread (the messaging client's dependency continuation runs off
// the main thread); raising happens on the main thread and calls handlers outside the lock.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {

// An owner's lifetime as a subscription holds it. Take it on the main thread: the owner's
// removal there is not synchronised with other threads.
using Lifetime = std::weak_ptr<char>;
inline Lifetime LifetimeOf(const Tracked& owner) {
  return owner.life();
}

template <class... Args>
class TiedNotification {
 public:
  using Handler = std::function<void(const Args&...)>;

  // The handler lives as long as the notification.
  void Subscribe(Handler handler) { Add(Entry{{}, false, std::move(handler)}); }
  // The handler lives as long as its owner.
  void Subscribe(Lifetime owner, Handler handler) {
    Add(Entry{std::move(owner), true, std::move(handler)});
  }
  void Subscribe(const Tracked& owner, Handler handler) {
    Subscribe(LifetimeOf(owner), std::move(handler));
  }

  void Raise(const Args&... args) {
    std::vector<Entry> entries;
    {
      std::lock_guard lock(mutex_);
      std::erase_if(entries_, [](const Entry& e) { return e.owned && e.life.expired(); });
      entries = entries_;
    }
    // An earlier handler may remove a later handler's owner: test again right before the call.
    for (const Entry& e : entries)
      if (!e.owned || !e.life.expired()) e.handler(args...);
  }

  std::size_t subscriberCount() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Entry& e : entries_) n += !e.owned || !e.life.expired();
    return n;
  }

 private:
  struct Entry {
    Lifetime life;
    bool owned;
    Handler handler;
  };

  void Add(Entry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace platform
