#pragma once

namespace platform {

// The windows ask for the faces they were drawn with ("Century Gothic" for the main window,
// "MS Sans Serif" for the battle window), which free desktops rarely have. This tells Qt which
// free faces to use in their place, so the game keeps its look instead of the generic sans.
// Call it once, after the application object exists and before any window is made.
void installFontFallbacks();

} // namespace platform
