#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// A window timer: an interval in ms, on or off, and a tick handler. Like the window system the
// game was made for, it has a coarsest grain: it never ticks more than 40 times a second, so the
// 1 ms music check means "as often as the system offers" without keeping an idle game busy.
class Timer : public QObject {
public:
    static constexpr int shortestIntervalMs = 25;

    // A timer that something else wakes when it matters (see tick) needs only a coarse grain of its
    // own, as a backstop.
    Timer(QObject* parent, int intervalMs, std::function<void()> onTimer,
          int grainMs = shortestIntervalMs);

    int Interval() const { return interval_; }
    bool Enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);

    // Ticks now, as if the interval had passed, when the timer is on.
    void tick();

private:
    QTimer timer_;
    int interval_;
    std::function<void()> onTimer_;
};

} // namespace platform
