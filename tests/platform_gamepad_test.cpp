// The gamepad, played on SDL's virtual pads: plugged in and out while the program runs, with the
// clock turned by hand so that a held direction repeats exactly when it should.
#include "platform/filedialogs.h"
#include "platform/gamepad.h"
#include "platform/messageboxes.h"
#include "platform/sdllibrary.h"
#include "platform/sdlmusicdevice.h"
#include "platform/sdlstate.h"
#include "support/tempdrive.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::GamepadButton;

namespace {

// A pad plugged in is found at the next idle look, which a loaded machine may make late.
constexpr int untilAPadIsFound = 3 * platform::Gamepad::idlePollIntervalMs;

// SDL's pads without a display or a sound card of the machine's.
// SDL is loaded up front, as the music has loaded it by the time the window is up, unless a test
// is about that load.
struct SilentSdlDrivers {
    // With later, only the drivers are chosen and SDL is left unloaded for the test to load. It
    // cannot undo a load that an earlier test in the same process has made.
    enum class Load { now, later };

    // The variables are set before the library is loaded, so that whatever SDL starts afterwards
    // finds the dummy drivers.
    explicit SilentSdlDrivers(Load load = Load::now) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (load == Load::now) {
            platform::sdlLibrary();
        }
    }
    ~SilentSdlDrivers() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // A copy's destructor would unset the variables while the first object still needs them.
    SilentSdlDrivers(const SilentSdlDrivers&) = delete;
    SilentSdlDrivers& operator=(const SilentSdlDrivers&) = delete;
};

// A pad with every button and axis of SDL's standard layout, numbered in its order.
class VirtualPad {
public:
    // The axis and button counts are SDL's own enum limits, so an SDL enum value serves directly
    // as the index in set() and tilt(). If attaching fails, joystick_ stays null and pullOut() has
    // nothing to do. The failure is reported with ADD_FAILURE because gtest's fatal assertions
    // cannot be used in a constructor.
    VirtualPad() {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "Velmora test pad";
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        if (index < 0) {
            ADD_FAILURE() << "cannot attach a virtual pad: " << SDL_GetError();
            return;
        }
        // A device index shifts as pads come and go, while the instance id stays with the pad, so
        // the id is what is kept for finding it again.
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { pullOut(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Only stores the new state. The gamepad notices it at its next poll, so a test has to poll,
    // or let the timer run, after each change it wants seen.
    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    // Each axis runs from -32768 to 32767, and positive y points down, so a tilt of (0, -30000) is
    // up.
    void tilt(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
    }
    // May be called more than once: the null check makes the destructor harmless after a test has
    // already pulled the pad out.
    void pullOut() {
        if (joystick_ == nullptr) {
            return;
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // Looks up the pad's present index by its id. The loop returns right after detaching,
        // since the remaining indexes may have moved.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id_) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The result is used as a C string, so this relies on the name being followed by a null character.
const char* nameOf(GamepadButton button) {
    return platform::gamepadButtonName(button).data();
}

// Joins the names with commas inside brackets for failure messages; no presses give [].
std::string names(const std::vector<GamepadButton>& buttons) {
    std::string text;
    for (const auto button : buttons) {
        text += std::string(text.empty() ? "" : ", ") + nameOf(button);
    }
    return "[" + text + "]";
}

// A pad read by a gamepad whose presses the test collects, on a clock that moves only when told.
class GamepadInput : public ::testing::Test {
protected:
    // Repeats are due 400 ms after a press and every 100 ms from then on, measured by now. The
    // gamepad's own timer also ticks when a test runs the event loop, but while now stands still
    // that adds no repeats.
    GamepadInput()
        : gamepad(
              [this](GamepadButton button) { pressed.push_back(button); },
              {.repeat = {.delay = 400ms, .interval = 100ms}, .clock = [this] { return now; }}) {}

    // A fatal failure here makes gtest skip the test body, which would be pointless with a gamepad
    // that reads nothing.
    void SetUp() override { ASSERT_TRUE(gamepad.isReading()) << SDL_GetError(); }

    // Plugs a pad in and lets the gamepad find it.
    VirtualPad& plugIn() {
        // Each pad is held by pointer so that the reference returned stays valid when a second pad
        // makes the vector grow.
        pads.push_back(std::make_unique<VirtualPad>());
        gamepad.poll();
        return *pads.back();
    }

    // A press and its release, each read as the timer would.
    void click(VirtualPad& pad, SDL_GameControllerButton button) {
        // The poll between press and release is essential: without it the button would be up again
        // before anything had read it.
        pad.set(button, true);
        gamepad.poll();
        pad.set(button, false);
        gamepad.poll();
    }

    // Takes the absolute time on the test's clock, not a step, and polls once at that moment.
    // Times skipped over are never polled, which is how the tests imitate a late tick.
    void at(std::chrono::milliseconds time) {
        now = time;
        gamepad.poll();
    }

    // The order of these members matters, as they are built downwards and destroyed upwards. The
    // drivers must be chosen before the gamepad starts SDL, and now and pressed must outlive the
    // gamepad whose callbacks use them.
    SilentSdlDrivers drivers;
    std::chrono::milliseconds now{0};
    std::vector<GamepadButton> pressed;
    platform::Gamepad gamepad;
    // Pulled out before the gamepad stops reading.
    std::vector<std::unique_ptr<VirtualPad>> pads;
};

} // namespace

namespace platform {
// Lets gtest print a button by name in failure messages. It is found by argument-dependent lookup,
// so it has to stand in the namespace of GamepadButton.
void PrintTo(GamepadButton button, std::ostream* out) {
    *out << nameOf(button);
}
} // namespace platform

namespace {

TEST_F(GamepadInput, APadPluggedInWhileRunningIsReadUntilItIsPulledOut) {
    EXPECT_EQ(gamepad.controllerCount(), 0);
    auto& pad = plugIn();
    EXPECT_EQ(gamepad.controllerCount(), 1);
    click(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressed, std::vector{GamepadButton::a});

    pad.pullOut();
    gamepad.poll();
    EXPECT_EQ(gamepad.controllerCount(), 0);

    // This is a new device with an id of its own; the first object stays in pads with nothing left
    // to detach.
    auto& again = plugIn();
    EXPECT_EQ(gamepad.controllerCount(), 1) << "a pad plugged in again is read again";
    click(again, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(pressed, (std::vector{GamepadButton::a, GamepadButton::b}));
}

TEST_F(GamepadInput, TheTimerFindsAPadAndReadsItWithoutBeingAsked) {
    // Made directly instead of through plugIn(), which would poll. Here only the gamepad's timer,
    // run by the event loop inside qWaitFor, can find the pad.
    VirtualPad pad;
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return gamepad.controllerCount() == 1; }, untilAPadIsFound));
    pad.set(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !pressed.empty(); }, 2000));
    EXPECT_EQ(pressed, std::vector{GamepadButton::start});
}

TEST_F(GamepadInput, EachButtonReportsItselfOnceWhenPressed) {
    struct Case {
        SDL_GameControllerButton button;
        std::optional<GamepadButton> means;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::right},
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::a},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::b},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::leftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::rightShoulder},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::start},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::x},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::y},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::back},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::leftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::rightStick},
        // The system's own button.
        {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
    };
    auto& pad = plugIn();
    for (const auto& [button, means] : cases) {
        pressed.clear();
        pad.set(button, true);
        gamepad.poll();
        // The presses are copied before the release is read, so the two checks below can tell a
        // press reported late, on release, from one reported twice.
        const auto onPress = pressed;
        pad.set(button, false);
        gamepad.poll();
        const auto expected = means ? std::vector{*means} : std::vector<GamepadButton>{};
        EXPECT_EQ(onPress, expected) << SDL_GameControllerGetStringForButton(button);
        EXPECT_EQ(pressed, expected)
            << SDL_GameControllerGetStringForButton(button) << ": letting go presses nothing";
    }
}

TEST_F(GamepadInput, AHeldDirectionRepeatsAfterTheDelayAtTheRateUntilLetGo) {
    auto& pad = plugIn();
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    gamepad.poll();
    struct Moment {
        std::chrono::milliseconds time;
        std::size_t presses;
    };
    // The press itself was read at 0 ms, so polling again at 0 adds nothing. The repeats then fall
    // exactly at 400, 500 and 600 ms, and the polls at 399 and 499 show that none comes early.
    const Moment moments[] = {{0ms, 1}, {399ms, 1}, {400ms, 2}, {499ms, 2}, {500ms, 3}, {600ms, 4}};
    for (const auto& [time, presses] : moments) {
        at(time);
        EXPECT_EQ(pressed.size(), presses) << "at " << time.count() << " ms";
    }
    EXPECT_EQ(pressed, std::vector(4, GamepadButton::right));

    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    // The release is read at 650 ms, before the repeat that would have been due at 700.
    at(650ms);
    at(2000ms);
    EXPECT_EQ(pressed.size(), 4u) << "a direction let go no longer repeats";
}

TEST_F(GamepadInput, ALateTickRepeatsOnceAndDoesNotCatchUpWithABurst) {
    auto& pad = plugIn();
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    gamepad.poll();
    // By 1400 ms eleven repeats would have been due, at 400, 500 and so on, but a single one is
    // given. The next is counted from this tick: 1400 + 100 = 1500 ms.
    at(1400ms);
    EXPECT_EQ(pressed.size(), 2u) << names(pressed);
    at(1499ms);
    EXPECT_EQ(pressed.size(), 2u) << "the next repeat counts from the late tick";
    at(1500ms);
    EXPECT_EQ(pressed.size(), 3u);
}

TEST_F(GamepadInput, OnlyTheLastDirectionPressedRepeatsAsOnAKeyboard) {
    auto& pad = plugIn();
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    gamepad.poll();
    at(200ms);
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    gamepad.poll();
    // Left was pressed at 200 ms, so its first repeat is due at 200 + 400 = 600. Down would have
    // repeated at 400, and its absence here shows that the newer direction took over.
    at(599ms);
    EXPECT_EQ(pressed, (std::vector{GamepadButton::down, GamepadButton::left}))
        << "the delay starts again with the new direction";
    at(600ms);
    EXPECT_EQ(pressed.back(), GamepadButton::left);

    // Three presses stand at this point: down, left and one repeat of left. Letting go of left
    // ends the repeat altogether, even though down has never been released.
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    gamepad.poll();
    at(3000ms);
    EXPECT_EQ(pressed.size(), 3u) << "down, still held, does not take the repeat back";
}

TEST_F(GamepadInput, TheStickWalksOnlyOncePushedPastItsDeadZone) {
    struct Case {
        Sint16 x, y;
        std::optional<GamepadButton> walks;
    };
    // The dead zone is a circle of radius 16384, its edge included. Tilted to (11000, 11000) the
    // stick is about 15556 from the centre and does nothing; at (13000, 13000) it is about 18385
    // away and walks, though neither axis alone passes the limit. The axis pushed further picks
    // the direction, and a tie goes to the vertical one.
    const Case cases[] = {
        {0, 0, std::nullopt},
        {8000, 0, std::nullopt},
        {16384, 0, std::nullopt},
        {11000, 11000, std::nullopt},
        {16385, 0, GamepadButton::right},
        {-20000, 0, GamepadButton::left},
        {0, 32767, GamepadButton::down},
        {0, -32768, GamepadButton::up},
        {20000, -12000, GamepadButton::right},
        {-12000, 20000, GamepadButton::down},
        {13000, 13000, GamepadButton::down},
    };
    auto& pad = plugIn();
    for (const auto& [x, y, walks] : cases) {
        pressed.clear();
        pad.tilt(x, y);
        gamepad.poll();
        // The stick returns to rest so that the next row starts as a fresh push and not as a
        // direction already held.
        pad.tilt(0, 0);
        gamepad.poll();
        EXPECT_EQ(pressed, walks ? std::vector{*walks} : std::vector<GamepadButton>{})
            << "stick at " << x << ", " << y << ": " << names(pressed);
    }
}

TEST_F(GamepadInput, AStickHeldOutRepeatsUntilItComesBackWithinItsZone) {
    auto& pad = plugIn();
    pad.tilt(20000, 0);
    gamepad.poll();
    // 14000 would be too little to start walking, yet it keeps a walk going: the limit for letting
    // go is lower than the one for starting, so a stick trembling near the edge does not stutter.
    pad.tilt(14000, 0);
    at(400ms);
    EXPECT_EQ(pressed, std::vector(2, GamepadButton::right))
        << "eased back a little, it still holds and repeats";
    // The vertical axis now leads, 15000 against 14000, so down is pressed at 450 ms and its delay
    // starts afresh.
    pad.tilt(14000, 15000);
    at(450ms);
    EXPECT_EQ(pressed.back(), GamepadButton::down) << "turned, it walks the new way at once";
    pad.tilt(10000, 0);
    // Down's first repeat would be due at 450 + 400 = 850 ms, but this same poll finds the stick
    // at 10000, below the limit for letting go.
    at(850ms);
    at(2000ms);
    EXPECT_EQ(pressed.size(), 3u) << "back within its zone it stops: " << names(pressed);
}

TEST_F(GamepadInput, APadPulledOutWhileADirectionIsHeldStopsTheRepeat) {
    auto& pad = plugIn();
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    gamepad.poll();
    // The button is never released, so the gamepad itself has to forget the held direction when
    // the pad disappears. Otherwise the polls below, both past the 400 ms delay, would repeat it.
    pad.pullOut();
    at(1000ms);
    at(2000ms);
    EXPECT_EQ(pressed, std::vector{GamepadButton::up});
    EXPECT_EQ(gamepad.controllerCount(), 0);
}

TEST_F(GamepadInput, WithoutAPadNothingIsPressedOrShown) {
    for (auto time = 0ms; time < 3000ms; time += 16ms) {
        at(time);
    }
    // Lets the real timer tick and any window shown by it appear before the checks.
    QTest::qWait(100);
    EXPECT_TRUE(pressed.empty()) << names(pressed);
    EXPECT_EQ(gamepad.controllerCount(), 0);
    for (const auto* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    }
}

// An idle game without a pad wakes for it no more than the clock does; a pad is read every frame.
TEST_F(GamepadInput, LooksEveryFrameWhileAPadIsInAndOnceASecondWithout) {
    EXPECT_EQ(gamepad.currentPollIntervalMs(), platform::Gamepad::idlePollIntervalMs);
    plugIn();
    plugIn();
    EXPECT_EQ(gamepad.currentPollIntervalMs(), platform::Gamepad::pollIntervalMs);
    // Destroying the pad detaches it, and the next poll notices. The fast interval has to last
    // until the last pad is gone, not just the first.
    pads.pop_back();
    gamepad.poll();
    EXPECT_EQ(gamepad.currentPollIntervalMs(), platform::Gamepad::pollIntervalMs)
        << "one pad is left";
    pads.pop_back();
    gamepad.poll();
    EXPECT_EQ(gamepad.currentPollIntervalMs(), platform::Gamepad::idlePollIntervalMs);
}

// An idle game wakes for its clock every second anyway: a pad plugged in meanwhile is found with
// such a wake, and the gamepad's own timer never needs to wake the game for it.
TEST_F(GamepadInput, AnIdleLookComesAlongWithAWakeTheGameMakesAnyway) {
    // This look starts a fresh idle interval. The loop below lasts only seven tenths of it, so a
    // pad found by then was found by the wake of the single shot and not by the gamepad's own
    // timer.
    gamepad.poll();
    VirtualPad pad;
    QEventLoop game;
    QTimer::singleShot(platform::Gamepad::idlePollIntervalMs * 7 / 10, &game, &QEventLoop::quit);
    game.exec();
    EXPECT_EQ(gamepad.controllerCount(), 1)
        << "found only when the gamepad's timer looked, a whole idle interval after the last look";
}

TEST(GamepadStart, LeavesTerminationSignalsToTheProgram) {
    const SilentSdlDrivers drivers;
    const platform::Gamepad gamepad([](GamepadButton) {});
    ASSERT_TRUE(gamepad.isReading());
    for (const int signal : {SIGINT, SIGTERM}) {
        // Passing no new action makes sigaction only report the current one. SDL by default may
        // install handlers for these two signals that turn them into quit events, which would keep
        // Ctrl+C from ending the program directly.
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << signal;
    }
}

// The music loads SDL once the window is up. A gamepad made before that leaves the load to it, and
// reads from its first tick after.
TEST(GamepadStart, MadeBeforeSdlIsLoadedItLeavesTheLoadToTheMusicAndReadsFromTheNextTickOn) {
    // A load lasts for the whole process, so this test can only run before the others have made
    // theirs, or in a process of its own.
    if (platform::loadedSdlLibrary() != nullptr) {
        GTEST_SKIP() << "an earlier test in this process has loaded SDL";
    }
    const SilentSdlDrivers drivers(SilentSdlDrivers::Load::later);
    const platform::Gamepad gamepad([](GamepadButton) {});
    // Long enough for the start timer to tick, so that staying unloaded is the gamepad's decision
    // and not a lack of chances.
    QTest::qWait(2 * platform::Gamepad::startPollIntervalMs);
    EXPECT_FALSE(gamepad.isReading());
    EXPECT_EQ(gamepad.currentPollIntervalMs(), platform::Gamepad::startPollIntervalMs);
    EXPECT_EQ(platform::loadedSdlLibrary(), nullptr) << "the gamepad loaded SDL itself";

    // Loaded on another thread, as background music would do it, and joined so that the load is
    // complete before the checks.
    std::thread([] { platform::sdlLibrary(); }).join();
    ASSERT_NE(platform::loadedSdlLibrary(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&gamepad] { return gamepad.isReading(); }, 2000));
    EXPECT_EQ(gamepad.currentPollIntervalMs(), platform::Gamepad::idlePollIntervalMs);
}

TEST(GamepadStart, WaitsWithoutHoldingTheWindowWhileSdlIsBusyAndStartsOnceItIsFree) {
    const SilentSdlDrivers drivers;
    // The lock is held by the thread that also builds the gamepad and runs its timer. A gamepad
    // that waited for it would therefore hang the test instead of failing it.
    std::unique_lock busy(platform::sdlLock());
    std::vector<GamepadButton> pressed;
    platform::Gamepad gamepad([&pressed](GamepadButton button) { pressed.push_back(button); });
    QTest::qWait(100);
    EXPECT_FALSE(gamepad.isReading());
    busy.unlock();
    ASSERT_TRUE(QTest::qWaitFor([&gamepad] { return gamepad.isReading(); }, 2000));

    VirtualPad pad;
    ASSERT_TRUE(
        QTest::qWaitFor([&gamepad] { return gamepad.controllerCount() == 1; }, untilAPadIsFound));
    busy.lock();
    // The button stays down past the unlock below. Had it been released while SDL was busy, no
    // poll would have seen it.
    pad.set(SDL_CONTROLLER_BUTTON_A, true);
    QTest::qWait(100);
    EXPECT_TRUE(pressed.empty()) << "nothing is read while SDL is busy";
    busy.unlock();
    EXPECT_TRUE(QTest::qWaitFor([&pressed] { return !pressed.empty(); }, 2000));
    EXPECT_EQ(pressed, std::vector{GamepadButton::a});
}

// Both start SDL's subsystems, the music on a thread of its own, and the gamepad reads on while the
// music finds its device.
TEST(GamepadStart, StartsWhileTheMusicFindsItsDeviceInTheBackground) {
    const SilentSdlDrivers drivers;
    // How the two starts overlap depends on thread timing, so it is tried several times, each with
    // a new device and gamepad.
    for (int run = 0; run < 5; ++run) {
        platform::SdlMusicDevice som(platform::SdlMusicDevice::Start::inBackground);
        std::vector<GamepadButton> pressed;
        platform::Gamepad gamepad([&pressed](GamepadButton button) { pressed.push_back(button); });
        ASSERT_TRUE(QTest::qWaitFor([&gamepad] { return gamepad.isReading(); }, 5000)) << run;
        VirtualPad pad;
        ASSERT_TRUE(QTest::qWaitFor([&gamepad] { return gamepad.controllerCount() == 1; },
                                    untilAPadIsFound))
            << run;
        pad.set(SDL_CONTROLLER_BUTTON_A, true);
        ASSERT_TRUE(QTest::qWaitFor([&pressed] { return !pressed.empty(); }, 2000)) << run;
        // The button is still held, yet it counts once: directions repeat, A does not.
        EXPECT_EQ(pressed, std::vector{GamepadButton::a}) << run;
    }
}

// A modal window open, with a pad that the test presses while it is up.
class GamepadInModal : public GamepadInput {
protected:
    // Runs the steps once the modal window that the next call opens is up. A window the steps did
    // not close is closed after two seconds, so that a failing test ends.
    void whileOpen(std::function<void(QWidget&)> steps) {
        // The zero timer fires only when an event loop runs, which is the one the modal window
        // starts, so whileOpen() must be called just before the call that opens it. The steps may
        // hold references to the test's locals because that call blocks until the window closes.
        // With guard as context, a shot still pending when the fixture goes is dropped.
        QTimer::singleShot(0, &guard, [steps = std::move(steps)] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr) << "no modal window is open";
            steps(*window);
        });
        watchdog.start(2000);
    }

    void SetUp() override {
        // Must be called by hand, as this override replaces the base's check that the gamepad is
        // reading.
        GamepadInput::SetUp();
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &guard, [] {
            if (auto* left = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the modal window is still open";
                // done() is used because a dialog may override reject() to stay open. The result
                // -1 is neither Accepted nor Rejected, so a test expecting either of them fails as
                // well.
                left->done(-1);
            }
        });
    }

    QObject guard;
    QTimer watchdog;
};

// A dialog with a default button among others and a list that has the focus.
struct Dialog {
    Dialog() {
        auto* layout = new QVBoxLayout(&window);
        list = new QListWidget(&window);
        list->addItems({QStringLiteral("Cantil"), QStringLiteral("Faca"), QStringLiteral("Mapa"),
                        QStringLiteral("Chave"), QStringLiteral("Corda")});
        list->setCurrentRow(0);
        // The plain button comes before the default one, so a press that merely took the first
        // button would be noticed.
        other = new QPushButton(QStringLiteral("Fugir"), &window);
        attack = new QPushButton(QStringLiteral("Atacar"), &window);
        attack->setDefault(true);
        for (QWidget* each : {static_cast<QWidget*>(list), static_cast<QWidget*>(other),
                              static_cast<QWidget*>(attack)}) {
            layout->addWidget(each);
        }
        // The focus is on the list, so a press on A has to reach the default button without that
        // button having the focus.
        list->setFocus();
    }

    QDialog window;
    QListWidget* list;
    QPushButton* other;
    QPushButton* attack;
};

TEST_F(GamepadInModal, TheYesNoBoxAnswersSimToAAndNaoToB) {
    struct Case {
        SDL_GameControllerButton button;
        bool answer;
    };
    auto& pad = plugIn();
    platform::QtMessageBoxes boxes;
    for (const auto& [button, answer] :
         {Case{SDL_CONTROLLER_BUTTON_A, true}, Case{SDL_CONTROLLER_BUTTON_B, false}}) {
        whileOpen([&](QWidget&) {
            // What the game alone would hear is not heard while the box is up.
            for (const auto nothing :
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                  SDL_CONTROLLER_BUTTON_START}) {
                click(pad, nothing);
            }
            click(pad, button);
        });
        EXPECT_EQ(boxes.yesNo("Vamos?"), answer) << SDL_GameControllerGetStringForButton(button);
    }
    // While a box is up the presses go to it, and the gamepad's own callback, which fills pressed,
    // hears none of them.
    EXPECT_TRUE(pressed.empty()) << names(pressed);
}

TEST_F(GamepadInModal, TheOkBoxIsClosedByAAndByB) {
    auto& pad = plugIn();
    platform::QtMessageBoxes boxes;
    for (const auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
        bool closedByPad = false;
        whileOpen([&](QWidget& box) {
            click(pad, button);
            // Noted inside the steps because ok() also returns when the watchdog closes the box,
            // which would look the same from outside.
            closedByPad = !box.isVisible();
        });
        boxes.ok("Oi.");
        EXPECT_TRUE(closedByPad) << SDL_GameControllerGetStringForButton(button);
    }
    EXPECT_TRUE(pressed.empty()) << names(pressed);
}

TEST_F(GamepadInModal, APressesTheDialogsDefaultButtonOnlyWhileItIsEnabled) {
    auto& pad = plugIn();
    Dialog dialog;
    QSignalSpy attacks(dialog.attack, &QPushButton::clicked);
    QSignalSpy others(dialog.other, &QPushButton::clicked);
    QObject::connect(dialog.attack, &QPushButton::clicked, &dialog.window, &QDialog::accept);
    whileOpen([&](QWidget&) {
        // Both halves run in one opening: had the first click worked, the count would already be 1
        // and the dialog closed.
        dialog.attack->setEnabled(false);
        click(pad, SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(attacks.count(), 0) << "a disabled default button is not pressed";
        dialog.attack->setEnabled(true);
        click(pad, SDL_CONTROLLER_BUTTON_A);
    });
    EXPECT_EQ(dialog.window.exec(), QDialog::Accepted);
    EXPECT_EQ(attacks.count(), 1);
    EXPECT_EQ(others.count(), 0);
}

TEST_F(GamepadInModal, BIsEscapeInADialogWithoutNao) {
    // The battle window will not be closed by Escape; a dialog like it ignores B too.
    class Unclosable : public QDialog {
    public:
        // QDialog answers Escape by calling reject(), so an empty override keeps the window open.
        void reject() override {}
    };
    auto& pad = plugIn();
    Dialog dialog;
    whileOpen([&](QWidget&) { click(pad, SDL_CONTROLLER_BUTTON_B); });
    EXPECT_EQ(dialog.window.exec(), QDialog::Rejected);

    Unclosable battle;
    bool stillOpen = false;
    whileOpen([&](QWidget& window) {
        click(pad, SDL_CONTROLLER_BUTTON_B);
        // Gives a close that was merely queued the time to happen before visibility is read.
        QTest::qWait(50);
        stillOpen = window.isVisible();
        // accept() does not pass through reject(), so it still closes this dialog and lets exec()
        // return.
        battle.accept();
    });
    EXPECT_EQ(battle.exec(), QDialog::Accepted);
    EXPECT_TRUE(stillOpen);
}

TEST_F(GamepadInModal, DirectionsAreArrowKeysForTheFocusedControlHeldOnesRepeatingToo) {
    auto& pad = plugIn();
    Dialog dialog;
    std::vector<int> rows;
    whileOpen([&](QWidget& window) {
        click(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        rows.push_back(dialog.list->currentRow());
        pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        gamepad.poll();
        rows.push_back(dialog.list->currentRow());
        // The clock has not moved since the press, so adding 400 ms lands exactly on the first
        // repeat.
        at(now + 400ms);
        rows.push_back(dialog.list->currentRow());
        pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
        gamepad.poll();
        pad.tilt(0, -30000);
        gamepad.poll();
        rows.push_back(dialog.list->currentRow());
        pad.tilt(0, 0);
        gamepad.poll();
        qobject_cast<QDialog*>(&window)->accept();
    });
    dialog.window.exec();
    // From row 0, the click moves to 1, the held press to 2 and its repeat to 3; the stick pushed
    // up then returns to 2. The list has five rows, so its end never stops a move.
    EXPECT_EQ(rows, (std::vector{1, 2, 3, 2}));
    EXPECT_TRUE(pressed.empty()) << names(pressed);
}

TEST_F(GamepadInModal, AFileDialogOpensWithAAndIsCancelledWithB) {
    const TempDrive drive;
    const auto chosen = drive.root() / "jogo.vlm";
    platform::QtFileDialogs dialogs;
    const platform::FileDialog open{.kind = platform::FileDialog::Kind::open,
                                    .filter = "Jogo salvo (*.vlm)|*.vlm",
                                    .title = "Abrir",
                                    .fileName = chosen};
    auto& pad = plugIn();
    struct Case {
        SDL_GameControllerButton button;
        std::optional<std::filesystem::path> returns;
    };
    // The dialog opens with the file name already filled in, so A alone is enough to accept it,
    // while B must give no path at all.
    for (const auto& [button, returns] :
         {Case{SDL_CONTROLLER_BUTTON_A, chosen}, Case{SDL_CONTROLLER_BUTTON_B, std::nullopt}}) {
        whileOpen([&](QWidget& window) {
            ASSERT_NE(qobject_cast<QFileDialog*>(&window), nullptr);
            click(pad, button);
        });
        EXPECT_EQ(dialogs.execute(open), returns) << SDL_GameControllerGetStringForButton(button);
    }
}

TEST(GamepadButtonNames, EachButtonHasItsOwnNameAndIsFoundByIt) {
    // insert() reports false for a name already present, which is how two buttons sharing a name
    // are caught.
    std::set<std::string_view> seen;
    for (const auto button : platform::allGamepadButtons) {
        const auto name = platform::gamepadButtonName(button);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name << " names two buttons";
        EXPECT_EQ(platform::gamepadButtonNamed(name), button) << name;
    }
    // The lookup is exact: a capital letter, a trailing blank or an extra character is enough to
    // find nothing.
    for (const std::string_view unknown : {"", "A", "guide", "dpup ", "leftshoulder2"}) {
        EXPECT_EQ(platform::gamepadButtonNamed(unknown), std::nullopt) << "\"" << unknown << "\"";
    }
}

// A window where the player chooses buttons takes them itself; one that lets a press go has it
// played as keys, as any other window does.
TEST_F(GamepadInModal, AWindowThatTakesButtonsGetsThemInsteadOfTheirKeys) {
    class Chooser : public QDialog {
    public:
        bool taking = true;
        std::vector<GamepadButton> taken;

    protected:
        // Accepting the event and returning true marks the button as taken. With taking off, the
        // event goes to QDialog untouched, and the gamepad falls back to playing the press as a
        // key.
        bool event(QEvent* event) override {
            if (event->type() == platform::GamepadButtonEvent::eventType() && taking) {
                taken.push_back(static_cast<platform::GamepadButtonEvent*>(event)->button());
                event->accept();
                return true;
            }
            return QDialog::event(event);
        }
    };
    auto& pad = plugIn();
    Chooser chooser;
    auto* ok = new QPushButton(QStringLiteral("OK"), &chooser);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &chooser, &QDialog::accept);
    QSignalSpy oks(ok, &QPushButton::clicked);
    whileOpen([&](QWidget&) {
        // Played as keys, A would press OK and B would reject the dialog, so a window still open
        // after all four shows that neither was. Each click also includes a release, yet taken
        // ends with four entries: only presses are sent.
        for (const auto button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_A,
                                  SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_DPAD_LEFT}) {
            click(pad, button);
        }
        EXPECT_TRUE(chooser.isVisible()) << "neither A nor B was played as a key";
        chooser.taking = false;
        click(pad, SDL_CONTROLLER_BUTTON_A);
    });
    EXPECT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(chooser.taken, (std::vector{GamepadButton::x, GamepadButton::a, GamepadButton::b,
                                          GamepadButton::left}));
    // The one click comes from the A sent after taking was switched off.
    EXPECT_EQ(oks.count(), 1);
    EXPECT_TRUE(pressed.empty()) << names(pressed);
}

} // namespace
