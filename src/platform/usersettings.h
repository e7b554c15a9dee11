#pragma once

#include <QString>

namespace platform {

// What the player chooses for his desktop, kept between runs in the standard per-user place.
// Nothing here changes the rules of the game.
struct UserSettings {
    static constexpr int noZoom = 0;
    static constexpr int smallestZoom = 1;
    static constexpr int largestZoom = 4;
    // The whole screen takes the largest factor that fits it; this bounds only what a settings
    // file may say (12 fills a screen of 7680 pixels).
    static constexpr int largestFullScreenZoom = 16;
    static constexpr int volumeStep = 10;

    // The whole factor the windows are drawn at; noZoom until the first start has chosen one.
    int zoom = noZoom;
    // Music volume in percent, in steps of volumeStep.
    int volume = 100;
    // The sound effects' volume, likewise; muted silences both.
    int effectsVolume = 100;
    bool muted = false;
    // Whether the game is shown on the whole screen rather than in a window at zoom, and the
    // factor the whole screen took the last time, so that the next start is made at it at once.
    bool fullScreen = false;
    int fullScreenZoom = noZoom;

    bool operator==(const UserSettings&) const = default;
};

// A missing or damaged file, or a value out of its range, gives the default rather than an error:
// the settings are a comfort, never a reason not to play.
UserSettings loadUserSettings();
void saveUserSettings(const UserSettings& settings);

// Where they live, for the player who looks for them.
QString userSettingsFile();

} // namespace platform
