// The bus's own sounds besides its engine, each made the first time it is heard.
#pragma once

#include "platform/audio/AudioClip.h"

namespace art::sound {

// Two reed tones a major third apart (350 and 440 Hz); loops for as long as it is held.
platform::AudioClipRef Horn();
// A quick tap of the same horn, for a single press that has no hold.
platform::AudioClipRef HornTap();
// Pneumatic hiss of the door rams, then the leaf's thump against its stop.
platform::AudioClipRef DoorOpen();
platform::AudioClipRef DoorClose();
// The air brake letting go once the bus stands.
platform::AudioClipRef BrakeRelease();
// The turbo's air dumping when the pedal is lifted after a pull.
platform::AudioClipRef PedalHiss();
// A soft valve click as the automatic box changes gear.
platform::AudioClipRef GearShift();
// Beep, pause, beep: loops while in reverse.
platform::AudioClipRef ReverseBeeper();
// Tick and tock of the indicator relay; loops.
platform::AudioClipRef IndicatorTicks();
// Rubber scrubbing the road; loops, louder the harder the slide.
platform::AudioClipRef TyreSqueal();
// Body panel against something, played louder for a harder hit.
platform::AudioClipRef CollisionThump();

}  // namespace art::sound
