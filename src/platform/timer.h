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

    Timer(QObject* parent, int intervalMs, std::function<void()> onTimer);

    int Interval() const { return interval_; }
    bool Enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);

private:
    QTimer timer_;
    int interval_;
};

} // namespace platform
