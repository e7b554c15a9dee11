#include "platform/terminationsignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace platform {
namespace {

// Read end and write end of the pipe from the handler to the event loop.
int pipeEnds[2] = {-1, -1};

// Only what is safe in a signal handler: one write that never blocks, errno left as it was.
extern "C" void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)), handled_{{SIGTERM, false, {}}, {SIGINT, false, {}}} {
    if (pipeEnds[0] >= 0) {
        throw std::logic_error("termination signals are already handled");
    }
    // Without a pipe the signals keep their default action: the program still ends, if less
    // tidily, and start-up is no place for an error the player cannot act on.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { arrived(); });

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (auto& handled : handled_) {
        struct sigaction current {};
        ::sigaction(handled.signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN) {
            continue;
        }
        handled.installed = ::sigaction(handled.signal, &action, &handled.previous) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    for (auto& handled : handled_) {
        if (handled.installed) {
            ::sigaction(handled.signal, &handled.previous, nullptr);
        }
    }
    notifier_.reset();
    for (int& end : pipeEnds) {
        if (end >= 0) {
            ::close(end);
        }
        end = -1;
    }
}

void TerminationSignals::arrived() {
    // Several signals before the loop came round end the game once.
    char bytes[64];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    onSignal_();
}

} // namespace platform
