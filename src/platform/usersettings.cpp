/*
 * Keeps the player's choices in a per-user ini file, opened anew by store() for each load, save or
 * path query. Loading starts from the defaults of UserSettings and replaces a number only when
 * storedInt accepts it, so one bad entry does not spoil the others. Saving writes the values
 * unchecked; the ranges are enforced on the way in.
 */
#include "platform/usersettings.h"

#include <QSettings>
#include <memory>

namespace platform {
namespace {

constexpr auto zoomKey = "janela/zoom";
constexpr auto volumeKey = "som/volume";
constexpr auto mutedKey = "som/mudo";
constexpr auto effectsVolumeKey = "som/efeitos";
constexpr auto fullScreenKey = "janela/telacheia";
constexpr auto fullScreenZoomKey = "janela/zoomtelacheia";

std::unique_ptr<QSettings> store() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Velmora"), QStringLiteral("velmora"));
}

// The stored number when it is a whole number within [lowest, highest] and a multiple of step.
int storedInt(const QSettings& settings, const char* key, int lowest, int highest, int step,
              int fallback) {
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    // A missing key or text that is no number clears ok. With a range of 0 to 100 and a step of
    // 10, 70 is kept, while 55 leaves a remainder of 5 and gives the fallback, as 110 does for its
    // size.
    if (!ok || value < lowest || value > highest || value % step != 0) {
        return fallback;
    }
    return value;
}

} // namespace

UserSettings loadUserSettings() {
    const auto settings = store();
    UserSettings loaded;
    if (settings->status() != QSettings::NoError) {
        return loaded;
    }
    // A saved noZoom is 0, below the smallest zoom, so it falls back to the default, which is
    // noZoom again.
    loaded.zoom = storedInt(*settings, zoomKey, UserSettings::smallestZoom,
                            UserSettings::largestZoom, 1, loaded.zoom);
    loaded.volume =
        storedInt(*settings, volumeKey, 0, 100, UserSettings::volumeStep, loaded.volume);
    loaded.effectsVolume = storedInt(*settings, effectsVolumeKey, 0, 100, UserSettings::volumeStep,
                                     loaded.effectsVolume);
    // Compared as text, so anything but "true", a missing key included, counts as off.
    loaded.muted = settings->value(mutedKey).toString() == QStringLiteral("true");
    loaded.fullScreen = settings->value(fullScreenKey).toString() == QStringLiteral("true");
    loaded.fullScreenZoom =
        storedInt(*settings, fullScreenZoomKey, UserSettings::smallestZoom,
                  UserSettings::largestFullScreenZoom, 1, loaded.fullScreenZoom);
    return loaded;
}

void saveUserSettings(const UserSettings& settings) {
    const auto stored = store();
    stored->setValue(zoomKey, settings.zoom);
    stored->setValue(volumeKey, settings.volume);
    stored->setValue(mutedKey, settings.muted);
    stored->setValue(effectsVolumeKey, settings.effectsVolume);
    stored->setValue(fullScreenKey, settings.fullScreen);
    stored->setValue(fullScreenZoomKey, settings.fullScreenZoom);
    stored->sync();
}

QString userSettingsFile() {
    return store()->fileName();
}

} // namespace platform
