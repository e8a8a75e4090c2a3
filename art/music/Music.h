// The game's music as clips: the menu theme and the bus radio's tracks, rendered from our
// scores at build time. Each is a seamless loop of more than a minute.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace art::music {

// The rendered score `name`: in `dataDir`/music when installed there, else where the build
// rendered it. A missing file gives a silent clip and one error line.
platform::AudioClipRef Score(const std::string& name, const std::filesystem::path& dataDir);

platform::AudioClipRef MenuTheme(const std::filesystem::path& dataDir);
std::vector<platform::AudioClipRef> RadioTracks(const std::filesystem::path& dataDir);

}  // namespace art::music
