#include "bus/IkChildPick.h"

void IkChildPick::Awake() {}

void IkChildPick::OnAnimatorIK(int /*layer*/) {}

void IkChildPick::PinHands() {}
