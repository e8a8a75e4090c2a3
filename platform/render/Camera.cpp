/*
 * Lists the enabled, active cameras by depth; Main takes the end of that list.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

std::vector<Camera*> Camera::Rendering(const Engine& engine) {
  std::vector<Camera*> cameras;
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // The sort is stable, so cameras of equal depth keep the order FindObjectsOfType gave them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::Main(const Engine& engine) {
  std::vector<Camera*> cameras = Rendering(engine);
  return cameras.empty() ? nullptr : cameras.back();
}

}  // namespace platform
