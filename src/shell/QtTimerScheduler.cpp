/*
 * Runs a repeating action on the Qt event loop. The object handed back to the caller is the
 * timer's lifetime: constructing it starts the timer and destroying it stops it.
 */
#include "shell/QtTimerScheduler.h"

#include <QTimer>

namespace marlume {

namespace {

class QtRepeatingTimer final : public RepeatingTimer {
public:
    QtRepeatingTimer(std::chrono::milliseconds interval, std::function<void()> action)
        : timer_(new QTimer) {
        timer_->setTimerType(Qt::CoarseTimer);
        timer_->setInterval(interval);
        // The timer is its own context object, so the action runs in the timer's thread and the
        // connection ends with it.
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(action));
        timer_->start();
    }
    // The owner may drop the timer from inside its own timeout; deleting it later is safe there.
    ~QtRepeatingTimer() override {
        // Deletion waits for the event loop; stopping first keeps the action from running again
        // until then.
        timer_->stop();
        timer_->deleteLater();
    }
    QtRepeatingTimer(const QtRepeatingTimer&) = delete;
    QtRepeatingTimer& operator=(const QtRepeatingTimer&) = delete;

private:
    QTimer* timer_;
};

} // namespace

std::unique_ptr<RepeatingTimer> QtTimerScheduler::scheduleRepeating(std::chrono::milliseconds interval,
                                                                    std::chrono::milliseconds /*tolerance*/,
                                                                    std::function<void()> action) {
    return std::make_unique<QtRepeatingTimer>(interval, std::move(action));
}

} // namespace marlume
