#pragma once

#include <string>

class QWidget;

namespace platform {

// Writes the window as the player sees it, at its zoom, as a PNG with the next free number in the
// game's folder of the user's pictures (created when missing). Answers the file's path as game
// text; raises GameError when it cannot be written.
std::string saveScreenshot(QWidget& window);

} // namespace platform
