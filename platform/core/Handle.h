// A reference to a scene object or component that tests false once its target is removed,
// including when its scene ends. Nothing in the game keeps a raw pointer past a call.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// Base of everything a handle can point at: holds the token whose expiry handles observe.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  bool alive() const { return life_ != nullptr; }
  const std::shared_ptr<char>& life() const { return life_; }

 protected:
  // Every handle to this target tests false from now on.
  void Expire() { life_.reset(); }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target && target->alive()) life_ = target->life();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

  explicit operator bool() const { return ptr_ != nullptr && !life_.expired(); }
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "Handle used after its target was removed; test it first.");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Handle(); }

  // Two handles are equal when they name the same live target (or both name none).
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return get() == other.get();
  }
  bool operator==(std::nullptr_t) const { return !*this; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

// Narrows a handle to a derived type; empty when the target is not one.
template <class To, class From>
Handle<To> handle_cast(const Handle<From>& from) {
  return Handle<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace platform
