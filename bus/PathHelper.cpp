/*
 * Lets a body tagged "Player" use up this checkpoint, then stores that body's position and heading
 * if isSaveGame is set.
 */
#include "bus/PathHelper.h"

#include "bus/PathVizualizer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/GameConfiguration.h"

void PathHelper::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& body = other.gameObject();
  if (!body.CompareTag("Player")) return;
  if (auto* line = engine().FindObjectOfType<PathVizualizer>()) {
    platform::Log::Info(line->gameObject().name());
    line->RemoveFromList(gameObject());
  }
  // RemoveFromList switches off only checkpoints it finds in its list, so this also covers one
  // that is not listed or a scene without a line.
  gameObject().SetActive(false);
  if (!isSaveGame) return;
  const platform::Vec3 at = body.transform().position();
  GameConfiguration::SetStringKeyValue("Save", "Yes");
  GameConfiguration::SetFloatKeyValue("X", at.x);
  GameConfiguration::SetFloatKeyValue("Y", at.y);
  GameConfiguration::SetFloatKeyValue("Z", at.z);
  GameConfiguration::SetFloatKeyValue("YR", body.transform().eulerAngles().y);
}
