// The graphics quality the player chose, applied before a window's first frame.
#pragma once

namespace platform {
class Engine;
}

namespace app {

// The settings screen applies the stored choice when it opens, which a run started straight into
// a level (or a screenshot of one) never passes: without this the renderer would draw every pixel
// with no shadows and no limit to the view, whatever the player picked.
void ApplyStoredQuality(platform::Engine& engine);

}  // namespace app
