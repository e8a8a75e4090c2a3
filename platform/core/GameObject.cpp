/*
 * Keeps poses and active flags consistent through the object hierarchy. World poses are derived
 * from the parent on demand and cached, and a change marks the cache below it stale. SetActive and
 * SetParent first settle the active flags of the whole subtree, then pass the changed objects to
 * the engine, which runs the hooks.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

Vec3 Mul(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 Div(Vec3 a, Vec3 b) {
  // A scale axis of almost zero divides by 1 instead, so the result stays finite: (4, 3, 5) over
  // (2, 0, 1) gives (2, 3, 5).
  auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
  return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}

}  // namespace

void Transform::Refresh() const {
  // World() refreshes a stale parent first, so this recurses up the chain. Under an unrotated
  // parent at x = 10 with scale 2, local x = 1 becomes 12.
  const Pose up = parent_->World();
  world_.position = up.position + up.rotation * Mul(up.scale, localPosition_);
  world_.rotation = up.rotation * localRotation_;
  world_.scale = Mul(localScale_, up.scale);
  stale_ = false;
}

void Transform::MarkStale() {
  // A root does not use stale_, so it must not stop here and passes the mark on to its children.
  if (parent_) {
    if (stale_) return;
    stale_ = true;
    ++changes_;
  }
  for (GameObject* child : owner_.children()) child->transform().MarkStale();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Pose w = World();
  return w.position + w.rotation * Mul(w.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Pose w = World();
  // Undoes TransformPoint in reverse order: offset, rotation, then scale.
  return Div(w.rotation.Inverse() * (world - w.position), w.scale);
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
  return scene_->engine();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<GameObject*> changed;
  // Under a hidden parent nothing changes in effect, so the list stays empty and no hook runs.
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
  if (!removed_) engine().ObjectActivationChanged(changed);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (GameObject* c : children_) c->RefreshActiveInHierarchy(now, changed);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the links change and written back afterwards. Scale is not restored, so the new
  // parent's scale applies.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  transform_.SetParent(parent ? &parent->transform_ : nullptr);
  if (parent_) {
    parent_->children_.push_back(this);
    // Keeps a child owned by the same scene as its parent.
    if (&parent_->scene() != scene_) engine().MoveToScene(*this, parent_->scene());
  }
  transform_.SetPosition(worldPos);
  transform_.SetRotation(worldRot);
  std::vector<GameObject*> changed;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
  if (!removed_) engine().ObjectActivationChanged(changed);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->removed_ || c->name_ != head) continue;
    if (slash == std::string::npos) return c;
    // On failure the search goes on to the next child of the same name.
    if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.engine_ = &engine();
  components_.push_back(std::move(component));
  // Comes last because it may run Awake at once, which needs the links set above.
  engine().ComponentAdded(c);
}

void GameObject::MarkRemoved() {
  if (removed_) return;
  removed_ = true;
  Expire();
  for (auto& c : components_) {
    c->removed_ = true;
    c->Expire();
  }
  for (GameObject* child : children_) child->MarkRemoved();
}

}  // namespace platform
