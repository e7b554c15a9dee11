/*
 * Wraps a QTimer whose period is the larger of the asked interval and the grain: 1 ms with a grain
 * of 25 runs every 25, while Interval() still answers 1.
 */
#include "platform/timer.h"

#include <algorithm>

namespace platform {

Timer::Timer(QObject* parent, int intervalMs, std::function<void()> onTimer, int grainMs)
    : QObject(parent), interval_(intervalMs), onTimer_(std::move(onTimer)) {
    const int every = std::max(intervalMs, grainMs);
    timer_.setInterval(every);
    timer_.setTimerType(every < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { onTimer_(); });
}

void Timer::tick() {
    if (timer_.isActive()) {
        onTimer_();
    }
}

void Timer::setEnabled(bool enabled) {
    // Starting an active QTimer would begin its wait afresh, so repeated enabling leaves it alone.
    if (enabled && !timer_.isActive()) {
        timer_.start();
    } else if (!enabled) {
        timer_.stop();
    }
}

} // namespace platform
