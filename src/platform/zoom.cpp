#include "platform/zoom.h"

#include "platform/usersettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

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

// The window system's title bar and border, which the toolkit's scale does not enlarge.
constexpr int frameAllowance = 40;

} // namespace

int usableZoom(int chosen, QSize screen, QSize window) {
    if (screen.isEmpty()) {
        return std::clamp(chosen, UserSettings::smallestZoom, UserSettings::largestZoom);
    }
    for (int zoom = std::min(chosen, UserSettings::largestZoom); zoom > UserSettings::smallestZoom;
         --zoom) {
        if (window.width() * zoom <= screen.width() &&
            window.height() * zoom + frameAllowance <= screen.height()) {
            return zoom;
        }
    }
    return UserSettings::smallestZoom;
}

void centreOnScreen(QWidget& window) {
    const auto* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.frameGeometry().size(),
                                    screen->availableGeometry())
                    .topLeft());
}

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
    const auto screen = primaryScreenSize(argc, argv);
    if (settings.zoom == UserSettings::noZoom) {
        settings.zoom = fittingZoom(screen, mainWindow);
        saveUserSettings(settings);
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(usableZoom(settings.zoom, screen, mainWindow)));
}

} // namespace platform
