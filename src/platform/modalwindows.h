#pragma once

class QDialog;

namespace platform {

// Shows a window modally: the call returns when the window has closed, while timers go on
// ticking. Tests put a script in its place that plays the part of the player.
class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    virtual void showModal(QDialog& window) = 0;
};

class QtModalWindows final : public ModalWindows {
public:
    void showModal(QDialog& window) override;
};

} // namespace platform
