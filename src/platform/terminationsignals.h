#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// SIGTERM (a plain kill, the desktop logging out) and SIGINT (Ctrl+C in a terminal) end the game
// the way the player would. The handler only writes a byte to a pipe; the action runs later on the
// Qt event loop, where the game's own code may run. A signal the program was started with ignored
// stays ignored: a game started in the background from a shell is not the one Ctrl+C is meant for.
// One at a time in a program.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void arrived();

    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct Handled {
        int signal;
        bool installed;
        struct sigaction previous;
    };
    Handled handled_[2];
};

} // namespace platform
