/*
 * Derives the scene's viewpoint from the live engine objects, and an object's overall scale from
 * its ancestors.
 */
#include "platform/gl/SceneView.h"

#include "platform/render/Camera.h"

namespace platform::gl {

Vec3 WorldScale(const Transform& transform) {
  Vec3 scale{1, 1, 1};
  for (const GameObject* o = &transform.gameObject(); o; o = o->parent()) {
    Vec3 s = o->transform().localScale();
    scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
  }
  return scale;
}

ViewPose ChooseView(const Engine& engine) {
  if (const Camera* camera = Camera::Main(engine)) {
    const Transform& t = camera->transform();
    return {t.position(),        t.position() + t.forward(), t.up(),
            camera->fieldOfView, camera->nearClipPlane,      camera->farClipPlane};
  }
  if (const GameObject* player = engine.FindWithTag("Player")) {
    const Transform& t = player->transform();
    Vec3 flatForward = Vec3{t.forward().x, 0, t.forward().z}.Normalized();
    // A player facing straight up or down leaves no horizontal direction. Without this substitute,
    // eye and target would sit on one vertical line, parallel to the up vector.
    if (flatForward.Length() == 0) flatForward = {0, 0, 1};
    // Field of view and clip planes keep ViewPose's defaults here.
    return {t.position() - flatForward * 14 + Vec3{0, 6, 0},
            t.position() + flatForward * 6 + Vec3{0, 1, 0},
            {0, 1, 0}};
  }
  return {{0, 40, -40}, {0, 0, 0}, {0, 1, 0}};
}

}  // namespace platform::gl
