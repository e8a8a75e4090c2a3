/*
 * Finds music files by name and opens them as clips, keeping each in a static map so that asking
 * again for the same path gives the same clip. MenuTheme and RadioTracks are fixed lists of names
 * passed through Score.
 */
#include "art/music/Music.h"

#include <map>

#include "platform/core/Log.h"

namespace art::music {

platform::AudioClipRef Score(const std::string& name, const std::filesystem::path& dataDir) {
  static std::map<std::filesystem::path, platform::AudioClipRef> opened;
  std::filesystem::path file = dataDir / "music" / (name + ".ogg");
  // With an error code, a path that cannot be checked counts as absent instead of throwing.
  if (std::error_code e; !std::filesystem::exists(file, e))
    file = std::filesystem::path(CITYBUS_MUSIC_DIR) / (name + ".ogg");
  auto& clip = opened[file];
  // A clip that came back null is tried again on the next call.
  if (clip) return clip;
  std::string error;
  clip = platform::MakeFileClip(name, file, true, error);
  if (!error.empty()) platform::Log::Error("No music: " + error);
  return clip;
}

platform::AudioClipRef MenuTheme(const std::filesystem::path& dataDir) {
  return Score("menu_theme", dataDir);
}

std::vector<platform::AudioClipRef> RadioTracks(const std::filesystem::path& dataDir) {
  std::vector<platform::AudioClipRef> tracks;
  for (const char* name : {"radio_downtown_drive", "radio_rainy_window", "radio_island_route"})
    tracks.push_back(Score(name, dataDir));
  return tracks;
}

}  // namespace art::music
