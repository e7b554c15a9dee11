#pragma once

#include <QSize>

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

// Run before the application object exists: takes the player's factor, or at the first start the
// one that fits the primary screen (and remembers it), and has the toolkit draw at it. A chosen
// factor too large for today's screen is kept for a larger one, and a smaller one is used.
void applyZoom(int argc, char** argv);

} // namespace platform
