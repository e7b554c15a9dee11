#include "platform/zoom.h"

#include "platform/usersettings.h"

#include <QApplication>
#include <QGridLayout>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The main window with its menu bar at factor 1.
constexpr QSize mainWindow{609, 304};

QSize primaryScreenAvailable() {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize();
}

QSize primaryScreen() {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize();
}

// The window system's title bar and border, which the factor does not enlarge.
constexpr int frameAllowance = 40;

int& currentZoom() {
    static int zoom = UserSettings::smallestZoom;
    return zoom;
}

// What the application had before any factor was applied: its font and the name of its style.
// Taken at the first question, which comes before the first change of factor.
const QFont& designApplicationFont() {
    static const QFont font = QApplication::font();
    return font;
}

const QString& baseStyleName() {
    static const QString name = QApplication::style()->name();
    return name;
}

// Where a control keeps its measures in the game's pixels.
constexpr const char* placeProperty = "velmoraPlace";
constexpr const char* fitProperty = "velmoraFitToText";
constexpr const char* sizeProperty = "velmoraFixedSize";
constexpr const char* fontProperty = "velmoraFont";

void applyFont(QWidget& control) {
    const auto font = control.property(fontProperty);
    if (font.isValid()) {
        control.setFont(zoomed(font.value<QFont>()));
    }
}

void applySizeAndPlace(QWidget& control) {
    if (const auto size = control.property(sizeProperty); size.isValid()) {
        control.setFixedSize(zoomed(size.toSize()));
    }
    const auto place = control.property(placeProperty);
    if (!place.isValid()) {
        return;
    }
    const auto area = zoomed(place.toRect());
    control.setGeometry(area);
    switch (static_cast<FitToText>(control.property(fitProperty).toInt())) {
    case FitToText::no:
        break;
    case FitToText::fromLeft:
        control.adjustSize();
        break;
    case FitToText::towardsRight:
        control.adjustSize();
        control.move(area.right() + 1 - control.width(), area.top());
        break;
    }
}

struct ZoomListener {
    QPointer<QObject> owner;
    std::function<void()> action;
};

std::vector<ZoomListener>& zoomListeners() {
    static std::vector<ZoomListener> listeners;
    return listeners;
}

void tellZoomListeners() {
    // An action may make controls that ask to be told in their turn.
    const auto now = zoomListeners();
    for (const auto& listener : now) {
        if (!listener.owner.isNull()) {
            listener.action();
        }
    }
}

// A measure of the style at the factor. Negative measures are the style's way to say "ask
// elsewhere", and stay as they are.
int zoomedMeasure(int pixels) {
    return pixels > 0 ? zoomed(pixels) : pixels;
}

// Places the window back within the available area of its screen where a larger factor pushed
// its right or bottom edge out, moving it no further than that takes.
void keepOnScreen(QWidget& window) {
    const auto* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const auto area = screen->availableGeometry();
    const auto frame = window.frameGeometry();
    QPoint place = frame.topLeft();
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height())));
    if (place != frame.topLeft()) {
        window.move(place);
    }
}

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

int drawingZoom() {
    return currentZoom();
}

int zoomed(int pixels) {
    return pixels * currentZoom();
}

QPoint zoomed(QPoint place) {
    return place * currentZoom();
}

QSize zoomed(QSize size) {
    return size * currentZoom();
}

QRect zoomed(QRect area) {
    return {zoomed(area.topLeft()), zoomed(area.size())};
}

QFont zoomed(const QFont& font) {
    const int zoom = currentZoom();
    if (zoom == UserSettings::smallestZoom) {
        return font;
    }
    auto result = font;
    if (font.pixelSize() > 0) {
        result.setPixelSize(font.pixelSize() * zoom);
    } else {
        result.setPointSizeF(font.pointSizeF() * zoom);
    }
    if (font.letterSpacingType() == QFont::AbsoluteSpacing) {
        result.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * zoom);
    }
    return result;
}

void placeAt(QWidget& control, QRect place, FitToText fit) {
    control.setProperty(placeProperty, place);
    control.setProperty(fitProperty, static_cast<int>(fit));
    applySizeAndPlace(control);
}

void fixSizeAt(QWidget& control, QSize size) {
    control.setProperty(sizeProperty, size);
    applySizeAndPlace(control);
}

void setDesignFont(QWidget& control, const QFont& font) {
    control.setProperty(fontProperty, font);
    applyFont(control);
}

QFont designFont(const QWidget& control) {
    for (const auto* widget = &control; widget != nullptr; widget = widget->parentWidget()) {
        if (const auto font = widget->property(fontProperty); font.isValid()) {
            return font.value<QFont>();
        }
    }
    return designApplicationFont();
}

// Those whose owners are gone leave as another comes, so that a long run of windows made and
// closed keeps only the living ones.
void whenZoomChanges(QObject& owner, std::function<void()> action) {
    auto& listeners = zoomListeners();
    std::erase_if(listeners, [](const ZoomListener& listener) { return listener.owner.isNull(); });
    listeners.push_back({&owner, std::move(action)});
}

QStyle* newZoomedStyle() {
    return new ZoomedStyle(QStyleFactory::create(baseStyleName()));
}

void setDrawingZoom(int zoom) {
    const auto& applicationFont = designApplicationFont();
    baseStyleName();
    currentZoom() = zoom;
    // A new style, though of the same measures, is what makes every control measure itself again.
    QApplication::setStyle(newZoomedStyle());
    QApplication::setFont(zoomed(applicationFont));
    const auto controls = QApplication::allWidgets();
    // Fonts first: a caption as wide as its text measures it in its new font.
    for (auto* control : controls) {
        applyFont(*control);
    }
    for (auto* control : controls) {
        applySizeAndPlace(*control);
    }
    tellZoomListeners();
}

ZoomedStyle::ZoomedStyle(QStyle* base) : QProxyStyle(base) {}

int ZoomedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    return zoomedMeasure(QProxyStyle::pixelMetric(metric, option, widget));
}

int ZoomedStyle::layoutSpacing(QSizePolicy::ControlType first, QSizePolicy::ControlType second,
                               Qt::Orientation orientation, const QStyleOption* option,
                               const QWidget* widget) const {
    return zoomedMeasure(QProxyStyle::layoutSpacing(first, second, orientation, option, widget));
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

ApplicationAtZoom::ApplicationAtZoom(int argc, char** argv)
    : argumentCount_(argc), arguments_(argv),
      application_(std::make_unique<QApplication>(argumentCount_, arguments_)) {
    auto settings = loadUserSettings();
    current_ = lookFor(settings);
    setDrawingZoom(current_.zoom);
}

ApplicationAtZoom::~ApplicationAtZoom() = default;

Look ApplicationAtZoom::lookFor(UserSettings& settings) {
    if (settings.zoom == UserSettings::noZoom) {
        settings.zoom = fittingZoom(primaryScreenAvailable(), mainWindow);
        saveUserSettings(settings);
    }
    if (!settings.fullScreen) {
        return {.zoom = usableZoom(settings.zoom, primaryScreenAvailable(), mainWindow),
                .fullScreen = false};
    }
    const int zoom = fullScreenZoom(primaryScreen(), mainWindow);
    if (zoom != settings.fullScreenZoom) {
        settings.fullScreenZoom = zoom;
        saveUserSettings(settings);
    }
    return {.zoom = zoom, .fullScreen = true};
}

void ApplicationAtZoom::followSettings() {
    auto settings = loadUserSettings();
    const auto look = lookFor(settings);
    if (look != current_) {
        showAt(look);
    }
}

void ApplicationAtZoom::showWindow(QWidget& window) {
    window_ = &window;
    if (current_.fullScreen) {
        enterWholeScreen();
    } else {
        window.show();
    }
}

QWidget* ApplicationAtZoom::fullScreenFrame() const {
    return frame_.get();
}

void ApplicationAtZoom::showAt(Look look) {
    const bool wasFullScreen = current_.fullScreen;
    current_ = look;
    if (window_ != nullptr && look.fullScreen && !wasFullScreen) {
        windowPlace_ = window_->pos();
    }
    setDrawingZoom(look.zoom);
    if (window_ == nullptr || look.fullScreen == wasFullScreen) {
        if (window_ != nullptr && window_->isWindow()) {
            // The window takes its new size now rather than when the event loop gets to it, so
            // that it is known to fit where it stands.
            if (auto* layout = window_->layout()) {
                layout->activate();
            }
            keepOnScreen(*window_);
        }
        return;
    }
    if (look.fullScreen) {
        enterWholeScreen();
    } else {
        leaveWholeScreen();
    }
}

void ApplicationAtZoom::enterWholeScreen() {
    frame_ = std::make_unique<FullScreenFrame>(*window_);
    frame_->showOnWholeScreen();
}

// The frame goes once the key that asked for it has been handled, since it is the window that
// took the key; the game's window stands again where it stood, or in the middle of the screen.
void ApplicationAtZoom::leaveWholeScreen() {
    auto* frame = frame_.release();
    frame->hide();
    window_->setParent(nullptr);
    frame->deleteLater();
    if (windowPlace_) {
        window_->move(*windowPlace_);
    }
    window_->show();
    if (!windowPlace_) {
        centreOnScreen(*window_);
    }
    window_->activateWindow();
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
    if (content_ != nullptr && content_->parentWidget() == this) {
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
