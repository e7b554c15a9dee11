#pragma once

#include <QSize>
#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace platform {

// The windows are drawn at a whole factor, 1 to 4, so that the pixel art stays crisp on today's
// screens. The toolkit takes its scale factor when the application starts, so a new factor takes
// effect at the next start.

// The largest factor that keeps a window of this size within three quarters of the screen's
// width and height; 1 when even that does not fit.
int fittingZoom(QSize screen, QSize window);

// The player's factor, or the largest smaller one whose window fits whole in the screen's
// available area (its width and height, with room for the title bar); 1 when none does. A screen
// of unknown size takes the player's factor as it is.
int usableZoom(int chosen, QSize screen, QSize window);

// Puts the window in the middle of the available area of its screen.
void centreOnScreen(QWidget& window);

// The application object, drawing at the player's factor, or at the first start at the one that
// fits the primary screen (which is then remembered). A chosen factor too large for today's screen
// is kept for a larger one, and a smaller one is used.
// The toolkit takes its factor when the object is made, but tells the screen's size only once it
// exists: so the object is made at the remembered factor and, in the rare start whose screen calls
// for another (the first one among them), made again at once, before any window exists.
class ApplicationAtZoom {
public:
    ApplicationAtZoom(int argc, char** argv);
    ~ApplicationAtZoom();
    ApplicationAtZoom(const ApplicationAtZoom&) = delete;
    ApplicationAtZoom& operator=(const ApplicationAtZoom&) = delete;

    QApplication& application() { return *application_; }

private:
    void makeAt(int zoom);

    // The application keeps the command line it was given and takes its own options out of it,
    // so each one made gets a fresh copy of the original, which lives as long as it does.
    std::vector<char*> commandLine_;
    std::vector<char*> arguments_;
    int argumentCount_ = 0;
    std::unique_ptr<QApplication> application_;
};

} // namespace platform
