// Stand-ins for clips that have only a name and no samples (tests, placeholders): the mixer
// synthesises one from the name when first played. Names pick the voice (click, horn, music,
// fanfare, fail, laugh); any other name is a short beep. The same name and length always give
// the same samples. The game's own sounds are made in art/sound.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

enum class Voice { Click, Horn, Music, Fanfare, Fail, Laugh, Chime, Beep };

// The voice a clip name asks for, by keyword.
Voice VoiceFor(std::string_view clipName);

// Longest sound made for a clip; longer music loops within it.
inline constexpr float kMaxSynthSeconds = 30;

// Mono 16-bit samples of the clip at `sampleRate`, `seconds` long (capped at
// kMaxSynthSeconds). Every voice starts and ends at silence, so loops and cuts do not click.
std::vector<std::int16_t> Synthesize(std::string_view clipName, float seconds, int sampleRate);

}  // namespace platform
