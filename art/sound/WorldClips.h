// Sounds of the town around the bus, each made the first time it is heard. The loops loop
// without a seam; the others start and end at silence.
#pragma once

#include "platform/audio/AudioClip.h"

namespace art::sound {

platform::AudioClipRef FuelPump();     // motor hum and fuel flowing; loops
platform::AudioClipRef WashBrushes();  // rotating brushes swishing and water spraying; loops
platform::AudioClipRef Rain();         // steady rain with drops; loops
platform::AudioClipRef Wind();         // gusting wind; loops
platform::AudioClipRef CityBed();      // distant traffic rumble; loops
platform::AudioClipRef BirdChirp(int variant);  // a short phrase of a small bird; 3 variants
platform::AudioClipRef Footstep(int variant);   // a shoe on paving; 3 variants
platform::AudioClipRef CarHorn();               // a small car's single-tone beep
platform::AudioClipRef BabyLaugh();             // a baby giggling in its pram: five falling "ha"s

}  // namespace art::sound
