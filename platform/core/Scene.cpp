/*
 * Keeps the scene's objects alive through unique_ptrs, links new ones to their parents and finds
 * them by name or path. Removed objects stay in the list, skipped by the lookups, until
 * FreeRemoved destroys them. Take and Adopt hand the ownership of a single object from one scene
 * to another.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) {
    object.parent_ = parent;
    object.transform_.SetParent(&parent->transform_);
    parent->children_.push_back(&object);
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return object;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent() && !o->removed()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(const std::string& path, bool includeInactive) const {
  auto usable = [&](const GameObject* o) {
    return o && !o->removed() && (includeInactive || o->activeInHierarchy());
  };
  // A leading slash is only dropped: "/Door" searches like "Door", through all the objects and not
  // just the roots.
  std::string rest = path.starts_with('/') ? path.substr(1) : path;
  auto slash = rest.find('/');
  if (slash == std::string::npos) {
    for (const auto& o : objects_)
      if (o->name() == rest && usable(o.get())) return o.get();
    return nullptr;
  }
  std::string head = rest.substr(0, slash);
  for (GameObject* root : Roots()) {
    if (root->name() != head) continue;
    GameObject* found = root->FindChild(rest.substr(slash + 1));
    // Several roots may share the name, so a missing or unusable match under one moves on to the
    // next.
    if (usable(found)) return found;
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& o) { return o.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  // The back pointer has to follow the new owner; the object goes to the end of this scene's
  // order.
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

void Scene::FreeRemoved() {
  std::erase_if(objects_, [](const auto& o) { return o->removed(); });
}

}  // namespace platform
