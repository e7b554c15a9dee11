#include "platform/zoom.h"

#include "platform/usersettings.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {
namespace {

// The main window with its menu bar at factor 1.
constexpr QSize mainWindow{609, 304};

// The primary screen's available area and whole size in the window system's own pixels, that is at
// factor 1, from an application drawing at this factor; empty when there is no screen.
QSize primaryScreenAvailableAtFactorOne(int zoom) {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() * zoom : QSize();
}

QSize primaryScreenAtFactorOne(int zoom) {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() * zoom : QSize();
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

int fullScreenZoom(QSize screen, QSize window) {
    if (screen.isEmpty()) {
        return UserSettings::smallestZoom;
    }
    const int zoom = std::min(screen.width() / window.width(), screen.height() / window.height());
    return std::clamp(zoom, UserSettings::smallestZoom, UserSettings::largestFullScreenZoom);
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
    const int remembered = settings.fullScreen ? settings.fullScreenZoom : settings.zoom;
    makeAt(remembered == UserSettings::noZoom ? UserSettings::smallestZoom : remembered);
    const auto look = lookFor(settings);
    if (look.zoom != current_.zoom) {
        makeAt(look.zoom);
    }
    current_.fullScreen = look.fullScreen;
}

ApplicationAtZoom::~ApplicationAtZoom() = default;

Look ApplicationAtZoom::lookFor(UserSettings& settings) const {
    if (settings.zoom == UserSettings::noZoom) {
        settings.zoom = fittingZoom(primaryScreenAvailableAtFactorOne(current_.zoom), mainWindow);
        saveUserSettings(settings);
    }
    if (!settings.fullScreen) {
        return {.zoom = usableZoom(settings.zoom, primaryScreenAvailableAtFactorOne(current_.zoom),
                                   mainWindow),
                .fullScreen = false};
    }
    const int zoom = fullScreenZoom(primaryScreenAtFactorOne(current_.zoom), mainWindow);
    if (zoom != settings.fullScreenZoom) {
        settings.fullScreenZoom = zoom;
        saveUserSettings(settings);
    }
    return {.zoom = zoom, .fullScreen = true};
}

void ApplicationAtZoom::followSettings() {
    auto settings = loadUserSettings();
    const auto look = lookFor(settings);
    if (look == current_) {
        return;
    }
    wanted_ = look;
    remakeAsked_ = true;
    QCoreApplication::exit(0);
}

bool ApplicationAtZoom::remakeIfAsked() {
    if (!remakeAsked_) {
        return false;
    }
    remakeAsked_ = false;
    if (wanted_.zoom != current_.zoom) {
        makeAt(wanted_.zoom);
    }
    current_ = wanted_;
    return true;
}

void ApplicationAtZoom::makeAt(int zoom) {
    application_.reset();
    arguments_ = commandLine_;
    argumentCount_ = static_cast<int>(commandLine_.size()) - 1;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
    application_ = std::make_unique<QApplication>(argumentCount_, arguments_.data());
    current_.zoom = zoom;
}

FullScreenFrame::FullScreenFrame(QWidget& content) : content_(&content) {
    setWindowTitle(content.windowTitle());
    setObjectName(QStringLiteral("TelaCheia"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content.setParent(this);
    layout->addWidget(&content, 0, 0, Qt::AlignCenter);
    setFocusProxy(&content);
}

// Painted rather than given as the frame's colour, which the content would take up as its own.
void FullScreenFrame::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

// The content is not the frame's to delete: whoever made it keeps it.
FullScreenFrame::~FullScreenFrame() {
    if (content_ != nullptr) {
        content_->hide();
        content_->setParent(nullptr);
    }
}

// Without a window manager to take the request for the whole screen, the frame sizes itself.
void FullScreenFrame::showOnWholeScreen() {
    if (const auto* screen = content_ != nullptr ? content_->screen() : nullptr) {
        setGeometry(screen->geometry());
    }
    showFullScreen();
}

} // namespace platform
