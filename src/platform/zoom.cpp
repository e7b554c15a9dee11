#include "platform/zoom.h"

#include "platform/usersettings.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

// The main window with its menu bar at factor 1.
constexpr QSize mainWindow{609, 304};

// Asks the toolkit for the primary screen's size; this needs an application object of its own,
// which is gone again before the game's is made.
QSize primaryScreenSize(int argc, char** argv) {
    int probeArgc = argc;
    QGuiApplication probe(probeArgc, argv);
    const auto* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize();
}

} // namespace

int fittingZoom(QSize screen, QSize window) {
    for (int zoom = UserSettings::largestZoom; zoom > UserSettings::smallestZoom; --zoom) {
        if (window.width() * zoom * 4 <= screen.width() * 3 &&
            window.height() * zoom * 4 <= screen.height() * 3) {
            return zoom;
        }
    }
    return UserSettings::smallestZoom;
}

void applyZoom(int argc, char** argv) {
    auto settings = loadUserSettings();
    if (settings.zoom == UserSettings::noZoom) {
        settings.zoom = fittingZoom(primaryScreenSize(argc, argv), mainWindow);
        saveUserSettings(settings);
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(settings.zoom));
}

} // namespace platform
