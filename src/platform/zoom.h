#pragma once

#include <QFont>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QApplication;

namespace platform {

struct UserSettings;
class FullScreenFrame;

// The windows are drawn at a whole factor, so that the pixel art stays crisp on today's screens:
// in a window at the player's factor, 1 to 4, or on the whole screen at the largest that fits it.
// The windows are laid out in the game's own pixels, and each of them stands for a block of
// factor x factor pixels of the screen: fonts, places, sizes, the style's measures and the pictures
// are multiplied by it. Another factor changes them all in place, in the one application, so the
// game goes on in the same windows and the display is never let go.

// The factor the windows are drawn at now; 1 until the program chooses one.
int drawingZoom();
int zoomed(int pixels);
QPoint zoomed(QPoint place);
QSize zoomed(QSize size);
QRect zoomed(QRect area);
// The font at the factor, its letters' size and spacing multiplied.
QFont zoomed(const QFont& font);

// How a caption placed by hand meets its text, which the factor makes longer or shorter by a few
// pixels than the multiplied rectangle: not at all, or as wide as its text from its left edge or
// towards its right one.
enum class FitToText { no, fromLeft, towardsRight };

// The control at this rectangle in the game's pixels: at once, and again at every later factor.
void placeAt(QWidget& control, QRect place, FitToText fit = FitToText::no);
// The control of this size in the game's pixels, at every factor.
void fixSizeAt(QWidget& control, QSize size);
// The control's font in the game's pixels, at every factor; its children take it as they would
// take a font set by hand.
void setDesignFont(QWidget& control, const QFont& font);
// The font the control shows, in the game's pixels: its own, its nearest parent's, or the
// application's.
QFont designFont(const QWidget& control);

// Runs after every change of factor, once the controls placed above have their new places, for
// as long as the owner lives: for what the owner draws or places itself.
void whenZoomChanges(QObject& owner, std::function<void()> action);

// Every window at this factor: the application's font and style and every control given a place,
// a size or a font above; then what asked to be told.
void setDrawingZoom(int zoom);

// A style of the application's kind whose measures follow the factor, for a control that has a
// style of its own over it.
QStyle* newZoomedStyle();

// The style the application already had, with every measure it gives in pixels (frames, margins,
// indicators, icons, scroll bars, spacing) multiplied by the factor of the moment.
class ZoomedStyle final : public QProxyStyle {
public:
    explicit ZoomedStyle(QStyle* base);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int layoutSpacing(QSizePolicy::ControlType first, QSizePolicy::ControlType second,
                      Qt::Orientation orientation, const QStyleOption* option = nullptr,
                      const QWidget* widget = nullptr) const override;
};

// The largest factor that keeps a window of this size within three quarters of the screen's
// width and height; 1 when even that does not fit.
int fittingZoom(QSize screen, QSize window);

// The player's factor, or the largest smaller one whose window fits whole in the screen's
// available area (its width and height, with room for the title bar); 1 when none does. A screen
// of unknown size takes the player's factor as it is.
int usableZoom(int chosen, QSize screen, QSize window);

// The largest factor at which a window of this size fits whole in the whole screen; 1 when none
// does, and for a screen of unknown size.
int fullScreenZoom(QSize screen, QSize window);

// Puts the window in the middle of the available area of its screen.
void centreOnScreen(QWidget& window);

// How the windows are shown: the factor they are drawn at, and whether on the whole screen.
struct Look {
    int zoom = 1;
    bool fullScreen = false;

    bool operator==(const Look&) const = default;
};

// The look the windows are shown at, which the options change. Tests put a recording one in its
// place.
class WindowLook {
public:
    virtual ~WindowLook() = default;
    virtual Look current() const = 0;
    // The windows at the look the settings now hold, as far as the screen allows, at once and in
    // place: the same windows, the game as it was.
    virtual void followSettings() = 0;
};

// The application object, drawing at the player's look, or at the first start at the factor that
// fits the primary screen (which is then remembered). A chosen factor too large for today's screen
// is kept for a larger one, and a smaller one is used. The main window it shows follows every
// later change of look.
class ApplicationAtZoom final : public WindowLook {
public:
    ApplicationAtZoom(int argc, char** argv);
    ~ApplicationAtZoom() override;
    ApplicationAtZoom(const ApplicationAtZoom&) = delete;
    ApplicationAtZoom& operator=(const ApplicationAtZoom&) = delete;

    QApplication& application() { return *application_; }

    Look current() const override { return current_; }
    void followSettings() override;
    // Shows the main window at today's look: in the middle of the whole screen, or as a window.
    void showWindow(QWidget& window);
    // The frame that holds the main window while it fills the screen; none in a window.
    QWidget* fullScreenFrame() const;

private:
    void showAt(Look look);
    void enterWholeScreen();
    void leaveWholeScreen();
    // The look the settings ask for on today's primary screen, and for a first start the factor
    // that fits it, remembered.
    static Look lookFor(UserSettings& settings);

    // The application keeps the command line it was given, which must live as long as it does.
    int argumentCount_;
    char** arguments_;
    std::unique_ptr<QApplication> application_;
    Look current_;
    QPointer<QWidget> window_;
    std::unique_ptr<FullScreenFrame> frame_;
    // Where the window stood before it filled the screen, to stand there again after; none when
    // the game started on the whole screen.
    std::optional<QPoint> windowPlace_;
};

// The whole screen, black, with a window's content in its middle: the window drawn at its factor
// and nothing cut. The content goes back to being a window of its own when the frame goes.
class FullScreenFrame final : public QWidget {
public:
    explicit FullScreenFrame(QWidget& content);
    ~FullScreenFrame() override;
    FullScreenFrame(const FullScreenFrame&) = delete;
    FullScreenFrame& operator=(const FullScreenFrame&) = delete;

    // On the whole of the content's screen.
    void showOnWholeScreen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> content_;
};

} // namespace platform
