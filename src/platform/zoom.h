#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

class QApplication;

namespace platform {

struct UserSettings;

// The windows are drawn at a whole factor, so that the pixel art stays crisp on today's screens:
// in a window at the player's factor, 1 to 4, or on the whole screen at the largest that fits it.
// The toolkit takes its scale factor when the application is made, so another factor makes the
// application and its windows again, from the game they show.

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
    // The windows at the look the settings now hold, as far as the screen allows: when that is
    // another than today's, the windows close once the handler that asked has returned, and the
    // program makes them again at it.
    virtual void followSettings() = 0;
};

// The application object, drawing at the player's look, or at the first start at the factor that
// fits the primary screen (which is then remembered). A chosen factor too large for today's screen
// is kept for a larger one, and a smaller one is used.
// The toolkit takes its factor when the object is made, but tells the screen's size only once it
// exists: so the object is made at the remembered factor and, in the rare start whose screen calls
// for another (the first one among them), made again at once, before any window exists.
class ApplicationAtZoom final : public WindowLook {
public:
    ApplicationAtZoom(int argc, char** argv);
    ~ApplicationAtZoom() override;
    ApplicationAtZoom(const ApplicationAtZoom&) = delete;
    ApplicationAtZoom& operator=(const ApplicationAtZoom&) = delete;

    QApplication& application() { return *application_; }

    Look current() const override { return current_; }
    void followSettings() override;
    // After the event loop has ended: whether the player asked for another look, and then the
    // application made again at it. Every window must be gone by now.
    bool remakeIfAsked();

private:
    void makeAt(int zoom);
    // The look the settings ask for on today's primary screen, and for a first start the factor
    // that fits it, remembered.
    Look lookFor(UserSettings& settings) const;

    // The application keeps the command line it was given and takes its own options out of it,
    // so each one made gets a fresh copy of the original, which lives as long as it does.
    std::vector<char*> commandLine_;
    std::vector<char*> arguments_;
    int argumentCount_ = 0;
    std::unique_ptr<QApplication> application_;
    Look current_;
    Look wanted_;
    bool remakeAsked_ = false;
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
