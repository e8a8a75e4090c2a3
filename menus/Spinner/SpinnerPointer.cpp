/*
 * Each segment that enters replaces `Item`, so the latest one is the prize when the wheel stops.
 */
#include "menus/Spinner/SpinnerPointer.h"

#include "menus/Spinner/GiftSpinner.h"
#include "menus/Spinner/SpinnerItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"

void SpinnerPointer::OnTriggerEnter2D(platform::Collider2D& other) {
  platform::GameObject& object = other.gameObject();
  platform::Log::Info("Pointer collide with : " + object.name());
  // RewardUserGift needs a SpinnerItem, so the tag alone is not enough.
  if (!object.CompareTag(TargetTag) || !object.GetComponent<SpinnerItem>()) return;
  if (Spinner) Spinner->Item = object;
}
