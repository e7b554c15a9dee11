#pragma once

#include <QEvent>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

class QTimer;
class QWidget;
struct _SDL_GameController;
union SDL_Event;

namespace platform {

// A gamepad's buttons by where they sit on SDL's standard layout, whatever the pad calls them. The
// left stick pushed out is the d-pad's direction. What each one does is the game's to choose.
enum class GamepadButton {
    up,
    down,
    left,
    right,
    a,
    b,
    x,
    y,
    back,
    start,
    leftShoulder,
    rightShoulder,
    leftStick,
    rightStick,
};

inline constexpr GamepadButton allGamepadButtons[] = {
    GamepadButton::up,
    GamepadButton::down,
    GamepadButton::left,
    GamepadButton::right,
    GamepadButton::a,
    GamepadButton::b,
    GamepadButton::x,
    GamepadButton::y,
    GamepadButton::back,
    GamepadButton::start,
    GamepadButton::leftShoulder,
    GamepadButton::rightShoulder,
    GamepadButton::leftStick,
    GamepadButton::rightStick,
};

// A button's name for files, which stays the same from one version to the next: "a", "start",
// "leftshoulder", "dpup"...
std::string_view gamepadButtonName(GamepadButton button);
std::optional<GamepadButton> gamepadButtonNamed(std::string_view name);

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

// Offered to the open modal window before a press is played there as keys: a window that wants the
// pad's buttons themselves (one where the player chooses them) accepts it, and nothing else
// happens.
class GamepadButtonEvent : public QEvent {
public:
    explicit GamepadButtonEvent(GamepadButton button);
    static QEvent::Type eventType();
    GamepadButton button() const { return button_; }

private:
    GamepadButton button_;
};

// Where a press goes: to the open modal window, which may take it (GamepadButtonEvent) or else has
// it played as pressInModalWindow does; with none open, to the game.
void deliverGamepadPress(GamepadButton button, const std::function<void(GamepadButton)>& toGame);

struct GamepadSettings {
    KeyRepeat repeat = keyboardRepeat();
    // The time, from any fixed start; tests turn it by hand.
    std::function<std::chrono::milliseconds()> clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
};

// The gamepads, read through SDL's game controller mapping, so that any pad SDL knows has its
// buttons where the player expects them. Pads may come and go while the game runs. A press goes
// where deliverGamepadPress sends it; the game's own handler must not throw: the program runs it
// inside its guard. Without a pad, or where SDL cannot read pads at
// all, nothing ever happens. One at a time in a program; needs the application object.
class Gamepad {
public:
    // Pads are read about once a frame; with none plugged in, once a second, which notices one
    // coming soon enough. An idle game wakes for its clock every second anyway, and a look at the
    // pads then comes along with that wake instead of one of its own: whenever the event loop
    // wakes for anything and half the idle interval has passed since the last look, it looks, and
    // its own timer starts counting again. Until SDL is there to read them, a look every quarter
    // second starts the pads soon after the music has loaded it.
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
    bool isIdle() const { return state_ == State::reading && controllers_.empty(); }
    void lookAlongWithAnotherWake();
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
    std::chrono::steady_clock::time_point lastLook_ = std::chrono::steady_clock::now();
    std::unique_ptr<QTimer> timer_;
};

} // namespace platform
