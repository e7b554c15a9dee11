#include "platform/timer.h"

#include <algorithm>

namespace platform {

Timer::Timer(QObject* parent, int intervalMs, std::function<void()> onTimer)
    : QObject(parent), interval_(intervalMs) {
    timer_.setInterval(std::max(intervalMs, shortestIntervalMs));
    timer_.setTimerType(intervalMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, std::move(onTimer));
}

void Timer::setEnabled(bool enabled) {
    if (enabled && !timer_.isActive()) {
        timer_.start();
    } else if (!enabled) {
        timer_.stop();
    }
}

} // namespace platform
