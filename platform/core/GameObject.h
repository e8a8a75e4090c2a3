// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
// Objects are created and owned by a Scene; removal is deferred to the end of the frame, but
// handles to a removed object test false at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Scene;

// Position and rotation relative to the parent. A root's world values are its own; below one,
// they are derived through the chain and kept until this transform or one above it changes: a
// change marks the subtree below stale.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Changed();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }
  // Grows with every change to this pose or one above it: an equal count is an equal pose.
  std::uint32_t changes() const { return changes_; }

  Vec3 position() const { return parent_ ? World().position : localPosition_; }
  Quat rotation() const { return parent_ ? World().rotation : localRotation_; }
  // The product of the local scales up the chain.
  Vec3 lossyScale() const { return parent_ ? World().scale : localScale_; }
  void SetPosition(Vec3 world) {
    if (parent_)
      SetLocalPosition(parent_->InverseTransformPoint(world));
    else
      SetLocalPosition(world);
  }
  void SetRotation(Quat world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
  }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }

  GameObject& gameObject() const { return owner_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };

  Pose World() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;
  // This pose and those of everything below it must be derived again. A root derives nothing,
  // so only what is below it is marked.
  void MarkStale();
  void Changed() {
    ++changes_;
    MarkStale();
  }
  // The object's parent changed (or it became a root).
  void SetParent(const Transform* parent) {
    parent_ = parent;
    Changed();
  }

  GameObject& owner_;
  const Transform* parent_ = nullptr;  // the parent object's, kept here for the roots' sake
  // A stale transform has only stale transforms below it, so marking stops at one.
  mutable bool stale_ = true;
  std::uint32_t changes_ = 0;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable Pose world_;
};

// On a cache line of its own, so that what a moving object touches spans as few as it can.
class alignas(64) GameObject final : public Tracked {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object and everything below it, running the activation hooks.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Re-parents, keeping the world pose; nullptr makes the object a root.
  void SetParent(GameObject* parent);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  // Direct child by name, or a path of names separated by '/'.
  GameObject* FindChild(const std::string& path) const;
  // Names from the root down, separated by '/'.
  std::string path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  bool removed() const { return removed_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  // The first component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->removed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->removed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then up the parent chain.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);
  void MarkRemoved();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* c : children_) c->CollectInChildren<T>(out, includeInactive);
  }

  // What a moving object touches every frame comes first, in as few cache lines as it takes.
  std::vector<GameObject*> children_;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool removed_ = false;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const {
  return object_->transform();
}

}  // namespace platform
