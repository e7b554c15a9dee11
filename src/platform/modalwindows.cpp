/*
 * Runs a dialog in its own nested event loop.
 */
#include "platform/modalwindows.h"

#include <QDialog>

namespace platform {

void QtModalWindows::showModal(QDialog& window) {
    // The result code of exec is dropped.
    window.exec();
}

} // namespace platform
