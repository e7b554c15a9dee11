#include "platform/gamepad.h"

#include "platform/sdllibrary.h"
#include "platform/sdlstate.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

using namespace std::chrono_literals;

bool isDirection(GamepadButton button) {
    switch (button) {
    case GamepadButton::up:
    case GamepadButton::down:
    case GamepadButton::left:
    case GamepadButton::right:
        return true;
    default:
        return false;
    }
}

bool isHorizontal(GamepadButton direction) {
    return direction == GamepadButton::left || direction == GamepadButton::right;
}

// The buttons SDL's standard layout places, with the names files keep them by: SDL's own, which
// no version of the game needs to change. The guide button belongs to the system.
struct PhysicalButton {
    int sdl;
    GamepadButton button;
    std::string_view name;
};
constexpr PhysicalButton physicalButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::up, "dpup"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::down, "dpdown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::left, "dpleft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::right, "dpright"},
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::a, "a"},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::b, "b"},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::x, "x"},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::y, "y"},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::back, "back"},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::start, "start"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::leftShoulder, "leftshoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::rightShoulder, "rightshoulder"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::leftStick, "leftstick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::rightStick, "rightstick"},
};

std::optional<GamepadButton> buttonOf(int sdlButton) {
    for (const auto& physical : physicalButtons) {
        if (physical.sdl == sdlButton) {
            return physical.button;
        }
    }
    return std::nullopt;
}

// Where the left stick points: its longer axis, once it is out of the zone around the centre. A
// stick already pointing keeps its axis on the diagonal, so that it does not flicker between two.
std::optional<GamepadButton> stickDirection(int x, int y, std::optional<GamepadButton> now) {
    const long long zone = now ? Gamepad::stickReleaseZone : Gamepad::stickDeadZone;
    if (static_cast<long long>(x) * x + static_cast<long long>(y) * y <= zone * zone) {
        return std::nullopt;
    }
    const int across = std::abs(x);
    const int along = std::abs(y);
    const bool horizontal = across > along || (across == along && now && isHorizontal(*now));
    if (horizontal) {
        return x > 0 ? GamepadButton::right : GamepadButton::left;
    }
    // The stick's y grows downwards.
    return y > 0 ? GamepadButton::down : GamepadButton::up;
}

bool usable(const QAbstractButton* button) {
    return button != nullptr && button->isEnabled() && button->isVisible();
}

// What Enter presses: the box's default button or the dialog's (in a file dialog, the button that
// opens or saves).
QAbstractButton* defaultButtonOf(QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window); box && usable(box->defaultButton())) {
        return box->defaultButton();
    }
    const auto buttons = window.findChildren<QPushButton*>();
    const auto found = std::find_if(buttons.begin(), buttons.end(), [](const QPushButton* button) {
        return button->isDefault() && usable(button);
    });
    return found != buttons.end() ? *found : nullptr;
}

QAbstractButton* noButtonOf(QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        for (auto* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::NoRole && usable(button)) {
                return button;
            }
        }
    }
    return nullptr;
}

// A key pressed and let go on the control with the window's focus; what it does not take goes up
// to the controls around it and the window, as a real key's would.
void sendKey(QWidget& window, Qt::Key key) {
    QPointer<QWidget> target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace

KeyRepeat keyboardRepeat() {
    // Qt tells the keyboard's repeat rate in presses a second (30 where the platform tells none)
    // but not the wait before the first repeat: half a second is what the common desktops start
    // with.
    constexpr int fallbackRate = 30;
    constexpr auto fallbackDelay = 500ms;
    int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    if (rate <= 0) {
        rate = fallbackRate;
    }
    return {fallbackDelay, std::chrono::milliseconds(std::max(1000 / rate, 1))};
}

void pressInModalWindow(QWidget& window, GamepadButton button) {
    switch (button) {
    case GamepadButton::up:
        sendKey(window, Qt::Key_Up);
        break;
    case GamepadButton::down:
        sendKey(window, Qt::Key_Down);
        break;
    case GamepadButton::left:
        sendKey(window, Qt::Key_Left);
        break;
    case GamepadButton::right:
        sendKey(window, Qt::Key_Right);
        break;
    case GamepadButton::a:
        if (auto* pressed = defaultButtonOf(window)) {
            pressed->click();
        }
        break;
    case GamepadButton::b:
        // Escape closes an OK box and cancels a dialog; a window that will not be closed (the
        // battle) ignores it, as it ignores the key.
        if (auto* no = noButtonOf(window)) {
            no->click();
        } else {
            sendKey(window, Qt::Key_Escape);
        }
        break;
    default:
        break;
    }
}

std::string_view gamepadButtonName(GamepadButton button) {
    for (const auto& physical : physicalButtons) {
        if (physical.button == button) {
            return physical.name;
        }
    }
    return {};
}

std::optional<GamepadButton> gamepadButtonNamed(std::string_view name) {
    for (const auto& physical : physicalButtons) {
        if (physical.name == name) {
            return physical.button;
        }
    }
    return std::nullopt;
}

GamepadButtonEvent::GamepadButtonEvent(GamepadButton button)
    : QEvent(eventType()), button_(button) {
    setAccepted(false);
}

QEvent::Type GamepadButtonEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void deliverGamepadPress(GamepadButton button, const std::function<void(GamepadButton)>& toGame) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        toGame(button);
        return;
    }
    GamepadButtonEvent offered(button);
    QCoreApplication::sendEvent(modal, &offered);
    if (!offered.isAccepted()) {
        pressInModalWindow(*modal, button);
    }
}

Gamepad::Gamepad(std::function<void(GamepadButton)> toGame, GamepadSettings settings)
    : toGame_(std::move(toGame)), settings_(std::move(settings)),
      timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { poll(); });
    if (auto* loop = QAbstractEventDispatcher::instance()) {
        QObject::connect(loop, &QAbstractEventDispatcher::awake, timer_.get(),
                         [this] { lookAlongWithAnotherWake(); });
    }
    tryToStart();
    if (state_ != State::failed) {
        timer_->start(pollInterval());
    }
}

int Gamepad::currentPollIntervalMs() const {
    return timer_->interval();
}

Gamepad::~Gamepad() {
    timer_.reset();
    if (state_ != State::reading) {
        return;
    }
    const std::scoped_lock lock(sdlLock());
    for (const auto& [id, controller] : controllers_) {
        sdlLibrary().SDL_GameControllerClose(controller.handle);
    }
    sdlLibrary().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The music loads SDL once the window is up, and finds its audio device, off the window's thread;
// until both are done the next tick tries again, so that the window never waits for either.
void Gamepad::tryToStart() {
    if (loadedSdlLibrary() == nullptr) {
        return;
    }
    const std::unique_lock lock(sdlLock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        return;
    }
    state_ = startSdlSubsystems(SDL_INIT_GAMECONTROLLER) ? State::reading : State::failed;
}

void Gamepad::poll() {
    if (state_ == State::waiting) {
        tryToStart();
    }
    if (state_ == State::failed) {
        timer_->stop();
        return;
    }
    if (state_ == State::reading) {
        // One event at a time: a press may open a box whose own loop polls on, and what comes
        // after the press is then read there, in order.
        bool pumped = false;
        while (true) {
            SDL_Event event;
            {
                const std::unique_lock lock(sdlLock(), std::try_to_lock);
                if (!lock.owns_lock()) {
                    break;
                }
                if (!pumped) {
                    sdlLibrary().SDL_PumpEvents();
                    pumped = true;
                }
                if (sdlLibrary().SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                                                SDL_LASTEVENT) != 1) {
                    break;
                }
                if (event.type == SDL_CONTROLLERDEVICEADDED) {
                    plugged(event.cdevice.which);
                    continue;
                }
                if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
                    pulledOut(event.cdevice.which);
                    continue;
                }
            }
            handle(event);
        }
    }
    repeat();
    lastLook_ = std::chrono::steady_clock::now();
    if (!timer_) {
        return;
    }
    // Idle, the timer only stands in for the wakes that bring a look along: each look puts it off.
    if (isIdle()) {
        timer_->start(pollInterval());
    } else if (timer_->interval() != pollInterval()) {
        timer_->setInterval(pollInterval());
    }
}

void Gamepad::lookAlongWithAnotherWake() {
    constexpr auto spacing = std::chrono::milliseconds(idlePollIntervalMs / 2);
    if (isIdle() && std::chrono::steady_clock::now() - lastLook_ >= spacing) {
        poll();
    }
}

int Gamepad::pollInterval() const {
    if (state_ == State::waiting) {
        return startPollIntervalMs;
    }
    return controllers_.empty() ? idlePollIntervalMs : pollIntervalMs;
}

void Gamepad::plugged(int deviceIndex) {
    const auto& sdl = sdlLibrary();
    SDL_GameController* handle = sdl.SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        return;
    }
    const SDL_JoystickID id = sdl.SDL_JoystickInstanceID(sdl.SDL_GameControllerGetJoystick(handle));
    if (const auto [found, added] = controllers_.try_emplace(id); added) {
        found->second.handle = handle;
    } else {
        sdl.SDL_GameControllerClose(handle);
    }
}

void Gamepad::pulledOut(std::int32_t id) {
    const auto found = controllers_.find(id);
    if (found == controllers_.end()) {
        return;
    }
    sdlLibrary().SDL_GameControllerClose(found->second.handle);
    controllers_.erase(found);
    if (held_ && held_->controller == id) {
        held_.reset();
    }
}

// The raw joystick events and the audio devices' news are no business of the pads. A pad that is
// gone while its news waited says nothing more.
void Gamepad::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (controllers_.contains(event.cbutton.which)) {
            button(event.cbutton.which, event.cbutton.button,
                   event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const auto found = controllers_.find(event.caxis.which);
        if (found == controllers_.end()) {
            break;
        }
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            found->second.x = event.caxis.value;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            found->second.y = event.caxis.value;
        } else {
            break;
        }
        stickMoved(found->first, found->second);
        break;
    }
    default:
        break;
    }
}

void Gamepad::button(std::int32_t id, int button, bool down) {
    const auto meaning = buttonOf(button);
    if (!meaning) {
        return;
    }
    if (isDirection(*meaning)) {
        if (down) {
            directionPressed(id, Source::pad, *meaning);
        } else {
            directionReleased(id, Source::pad, *meaning);
        }
    } else if (down) {
        press(*meaning);
    }
}

void Gamepad::stickMoved(std::int32_t id, Controller& controller) {
    const auto before = controller.stick;
    const auto now = stickDirection(controller.x, controller.y, before);
    if (now == before) {
        return;
    }
    controller.stick = now;
    if (before) {
        directionReleased(id, Source::stick, *before);
    }
    if (now) {
        directionPressed(id, Source::stick, *now);
    }
}

// As on a keyboard, the last direction pressed is the one that repeats; letting it go stops the
// repeat even while an older one is still held.
void Gamepad::directionPressed(std::int32_t id, Source source, GamepadButton direction) {
    held_ = Held{id, source, direction, settings_.clock() + settings_.repeat.delay};
    press(direction);
}

void Gamepad::directionReleased(std::int32_t id, Source source, GamepadButton direction) {
    if (held_ && held_->controller == id && held_->source == source &&
        held_->direction == direction) {
        held_.reset();
    }
}

// A tick that came late repeats once and starts counting again from now: a held direction never
// walks a burst of steps to catch up.
void Gamepad::repeat() {
    if (!held_) {
        return;
    }
    const auto now = settings_.clock();
    if (now < held_->next) {
        return;
    }
    held_->next += settings_.repeat.interval;
    if (held_->next <= now) {
        held_->next = now + settings_.repeat.interval;
    }
    press(held_->direction);
}

void Gamepad::press(GamepadButton button) {
    deliverGamepadPress(button, toGame_);
}

} // namespace platform
