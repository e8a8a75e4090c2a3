/*
 * Awake starts one endless coroutine; an unset babyLaugh just skips that sound.
 */
#include "bus/babylaugh.h"

void babylaugh::Awake() {
  StartCoroutine(LaughWait());
}

platform::Routine babylaugh::LaughWait() {
  for (;;) {
    co_await platform::WaitForSeconds(6);
    if (babyLaugh) babyLaugh->Play();
  }
}
