#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// A window timer: an interval in ms, on or off, and a tick handler. Like the window system the
// game was made for, it does not tick faster than about 60 times a second, so a 1 ms timer means
// "as often as the system offers" without keeping a core busy.
class Timer : public QObject {
public:
    static constexpr int shortestIntervalMs = 15;

    Timer(QObject* parent, int intervalMs, std::function<void()> onTimer);

    int Interval() const { return interval_; }
    bool Enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);

private:
    QTimer timer_;
    int interval_;
};

} // namespace platform
