#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTimer;
class QWidget;
struct _SDL_GameController;
union SDL_Event;

namespace platform {

// What a gamepad's buttons mean to the game: the d-pad and the left stick walk, A is Enter, B says
// no, the shoulders step through the items and the weapons, Start asks for the keys' help.
enum class GamepadButton { up, down, left, right, accept, decline, nextItem, nextWeapon, help };

// How a held direction repeats: the wait before the first repeat, then the time between repeats.
struct KeyRepeat {
    std::chrono::milliseconds delay;
    std::chrono::milliseconds interval;
};

// The keyboard's own repeat, so that a held direction walks as fast as a held arrow key.
KeyRepeat keyboardRepeat();

// Presses a gamepad button in an open modal window as the player would with its keys: A presses its
// default button, B its "Não" or else Escape, a direction is an arrow key for the control with the
// focus. The other buttons mean nothing there.
void pressInModalWindow(QWidget& window, GamepadButton button);

struct GamepadSettings {
    KeyRepeat repeat = keyboardRepeat();
    // The time, from any fixed start; tests turn it by hand.
    std::function<std::chrono::milliseconds()> clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
};

// The gamepads, read through SDL's game controller mapping, so that any pad SDL knows has its
// buttons where the player expects them. Pads may come and go while the game runs. A press goes to
// the open modal window (see pressInModalWindow), else to the game's own handler, which must not
// throw: the program runs it inside its guard. Without a pad, or where SDL cannot read pads at
// all, nothing ever happens. One at a time in a program; needs the application object.
class Gamepad {
public:
    // Pads are read about once a frame; with none plugged in, once a second, which notices one
    // coming soon enough and keeps an idle game without a pad from waking for it between the
    // clock's own ticks. Until SDL is there to read them, a look every quarter second starts the
    // pads soon after the music has loaded it.
    static constexpr int pollIntervalMs = 16;
    static constexpr int idlePollIntervalMs = 1000;
    static constexpr int startPollIntervalMs = 250;
    // A stick walks once pushed past about half way, and stops when back within three eighths, so
    // that a thumb at rest or a worn stick that does not centre never walks, and one held near the
    // edge of the zone does not stutter.
    static constexpr int stickDeadZone = 16384;
    static constexpr int stickReleaseZone = 12288;

    explicit Gamepad(std::function<void(GamepadButton)> toGame, GamepadSettings settings = {});
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Reads what the pads did since the last time and presses what that means, repeats included.
    // The timer calls it; tests call it themselves.
    void poll();

    // Whether SDL reads pads (false until it has started, and for good when it cannot start).
    bool isReading() const { return state_ == State::reading; }
    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    // How long the timer waits from one look at the pads to the next.
    int currentPollIntervalMs() const;

private:
    enum class State { waiting, reading, failed };
    enum class Source { pad, stick };
    struct Controller {
        _SDL_GameController* handle = nullptr;
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::optional<GamepadButton> stick;
    };
    // The direction that repeats: the last one pressed, for as long as its source holds it.
    struct Held {
        std::int32_t controller;
        Source source;
        GamepadButton direction;
        std::chrono::milliseconds next;
    };

    void tryToStart();
    int pollInterval() const;
    void plugged(int deviceIndex);
    void pulledOut(std::int32_t id);
    void handle(const SDL_Event& event);
    void button(std::int32_t id, int button, bool down);
    void stickMoved(std::int32_t id, Controller& controller);
    void directionPressed(std::int32_t id, Source source, GamepadButton direction);
    void directionReleased(std::int32_t id, Source source, GamepadButton direction);
    void repeat();
    void press(GamepadButton button);

    std::function<void(GamepadButton)> toGame_;
    GamepadSettings settings_;
    State state_ = State::waiting;
    std::map<std::int32_t, Controller> controllers_;
    std::optional<Held> held_;
    std::unique_ptr<QTimer> timer_;
};

} // namespace platform
