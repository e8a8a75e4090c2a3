// One loaded scene: owns its objects in creation order. The engine keeps the active scene and
// a scene of survivors that outlive scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  std::vector<GameObject*> Roots() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // "A/B/C" walks from a root down by names; a bare name finds the first object so named.
  GameObject* Find(const std::string& path, bool includeInactive = false) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->removed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void CollectObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& o : objects_) {
      if (o->removed() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
  }

 private:
  friend class Engine;
  friend class GameObject;

  std::unique_ptr<GameObject> Take(GameObject* object);
  void Adopt(std::unique_ptr<GameObject> object);
  void FreeRemoved();

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace platform
