#pragma once

#include "platform/messageboxes.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// Shows a failure to the player: its text in the error box, with a full stop added when the
// text's last character sorts after ".".
class ErrorBox {
public:
    explicit ErrorBox(MessageBoxes& boxes) : boxes_(boxes) {}

    void show(const std::exception& error);

    static std::string boxText(std::string text);

private:
    MessageBoxes& boxes_;
    // A timer that fails on every tick would otherwise stack a new box over the open one each
    // time, without end.
    bool showing_ = false;
};

// The player has lost and the program is ending: whatever handler was running stops where it is,
// without a box, so that nothing more is shown on the way out.
class GameOver : public std::exception {
public:
    const char* what() const noexcept override { return "Game over"; }
};

// Every handler that Qt calls runs inside this: an exception ends the handler, shows the error
// box, and the game goes on. Nothing ever crosses Qt's event loop.
template <typename Handler> void guarded(ErrorBox& errors, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const GameOver&) {
    } catch (const std::exception& error) {
        errors.show(error);
    } catch (...) {
        errors.show(std::runtime_error("Unknown error"));
    }
}

} // namespace platform
