#include "platform/zoom.h"

#include "platform/usersettings.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {
namespace {

// The main window with its menu bar at factor 1.
constexpr QSize mainWindow{609, 304};

// The primary screen's available size in the window system's own pixels, that is at factor 1, from
// an application drawing at this factor; empty when there is no screen.
QSize primaryScreenSizeAtFactorOne(int zoom) {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() * zoom : QSize();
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

ApplicationAtZoom::ApplicationAtZoom(int argc, char** argv) : commandLine_(argv, argv + argc) {
    // The command line ends in a null pointer, as the one main gets does.
    commandLine_.push_back(nullptr);
    auto settings = loadUserSettings();
    const bool firstStart = settings.zoom == UserSettings::noZoom;
    const int madeAt = firstStart ? UserSettings::smallestZoom
                                  : std::clamp(settings.zoom, UserSettings::smallestZoom,
                                               UserSettings::largestZoom);
    makeAt(madeAt);
    const auto screen = primaryScreenSizeAtFactorOne(madeAt);
    if (firstStart) {
        settings.zoom = fittingZoom(screen, mainWindow);
        saveUserSettings(settings);
    }
    if (const int zoom = usableZoom(settings.zoom, screen, mainWindow); zoom != madeAt) {
        makeAt(zoom);
    }
}

ApplicationAtZoom::~ApplicationAtZoom() = default;

void ApplicationAtZoom::makeAt(int zoom) {
    application_.reset();
    arguments_ = commandLine_;
    argumentCount_ = static_cast<int>(commandLine_.size()) - 1;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
    application_ = std::make_unique<QApplication>(argumentCount_, arguments_.data());
}

} // namespace platform
