#pragma once

#include <thread>

namespace platform {

// The windows ask for the faces they were drawn with ("Century Gothic" for the main window,
// "MS Sans Serif" for the battle window), which free desktops rarely have. This tells Qt which
// free faces to use in their place, so the game keeps its look instead of the generic sans.
// Call it once, after the application object exists and before any window is made.
void installFontFallbacks();

// Reading the system's font configuration, its files and its caches, is most of what the first
// text of a window costs, and it needs nothing of Qt. Begun on a thread of its own before the
// application object is made, it runs on the second core while the application connects to the
// display, instead of holding the first window back.
class FontConfigurationReadAhead {
public:
    FontConfigurationReadAhead();
    ~FontConfigurationReadAhead();
    FontConfigurationReadAhead(const FontConfigurationReadAhead&) = delete;
    FontConfigurationReadAhead& operator=(const FontConfigurationReadAhead&) = delete;

    // Waits until the configuration is read. Call it before the first window is made: Qt asked
    // meanwhile would read the whole configuration a second time.
    void wait();

private:
    std::thread reader_;
};

} // namespace platform
