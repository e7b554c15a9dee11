#pragma once

#include <QSize>

namespace platform {

// The windows are drawn at a whole factor, 1 to 4, so that the pixel art stays crisp on today's
// screens. The toolkit takes its scale factor when the application starts, so a new factor takes
// effect at the next start.

// The largest factor that keeps a window of this size within three quarters of the screen's
// width and height; 1 when even that does not fit.
int fittingZoom(QSize screen, QSize window);

// Run before the application object exists: takes the player's factor, or at the first start the
// one that fits the primary screen (and remembers it), and has the toolkit draw at it.
void applyZoom(int argc, char** argv);

} // namespace platform
