#include "trigger/ModifierShortcut.h"

#include <utility>

namespace marlume {

ModifierShortcut::ModifierShortcut(ModifierInputSource& input, TimerScheduler& timers,
                                   const MonotonicClock& clock, std::function<void()> onTrigger)
    : input_(input)
    , timers_(timers)
    , clock_(clock)
    , origin_(clock.now())
    , onTrigger_(std::move(onTrigger)) {}

void ModifierShortcut::resync() {
    detector_.resync(input_.modifierFlags(), input_.keyDownCount());
}

void ModifierShortcut::start() {
    if (started_) {
        return;
    }
    started_ = true;
    resync();
    if (enabled_) {
        scheduleTimer();
    }
}

void ModifierShortcut::stop() {
    started_ = false;
    timer_.reset();
    resync();
}

void ModifierShortcut::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    resync();
    if (started_ && enabled_) {
        scheduleTimer();
    } else {
        timer_.reset();
    }
}

void ModifierShortcut::scheduleTimer() {
    if (timer_) {
        return;
    }
    timer_ = timers_.scheduleRepeating(pollInterval, pollTolerance, [this] { tick(); });
}

void ModifierShortcut::tick() {
    if (!enabled_) {
        return;
    }
    const double now = std::chrono::duration<double>(clock_.now() - origin_).count();
    const std::uint64_t flags = input_.modifierFlags();
    const std::uint32_t keyCount = input_.keyDownCount();
    if (detector_.observe(flags, keyCount, now) && onTrigger_) {
        // Last statement: the action may stop this poller (and with it the timer).
        onTrigger_();
    }
}

} // namespace marlume
