#include "platform/ui/Panel.h"

#include "platform/core/GameObject.h"

namespace platform::ui {

void ShowOnTop(GameObject& object) {
  object.SetActive(true);
  if (auto* panel = object.GetComponent<Panel>()) panel->Raise();
}

}  // namespace platform::ui
