#include "trigger/ModifierShortcut.h"

#include <utility>

namespace marlume {

ModifierShortcut::ModifierShortcut(ModifierInputSource& input, TimerScheduler& timers,
                                   const MonotonicClock& clock, std::function<void()> onTrigger)
    : input_(input)
    , timers_(timers)
    , clock_(clock)
    , origin_(clock.now())
    , onTrigger_(std::move(onTrigger)) {
    input_.setChangeListener(
        [this](std::uint64_t flags, std::uint32_t keyCount) { inputChanging(flags, keyCount); });
}

ModifierShortcut::~ModifierShortcut() {
    input_.setChangeListener(nullptr);
}

void ModifierShortcut::resync() {
    detector_.resync(input_.modifierFlags(), input_.keyDownCount());
}

void ModifierShortcut::start() {
    if (started_) {
        return;
    }
    started_ = true;
    resync();
    if (enabled_ && needsSampling()) {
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
    if (started_ && enabled_ && needsSampling()) {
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

bool ModifierShortcut::needsSampling() const {
    return !input_.announcesChanges() || detector_.previous != 0 || detector_.next != 0 ||
           detector_.blockedUntilRelease;
}

void ModifierShortcut::inputChanging(std::uint64_t flags, std::uint32_t keyCount) {
    if (timer_ || !started_ || !enabled_) {
        return;
    }
    // Sampling paused with no gesture modifier held and the detector idle, so this sample of the
    // state up to the change cannot complete a gesture; it is the one a running poll would have
    // taken last. The change itself is seen by the next tick.
    detector_.observe(flags, keyCount, secondsSinceOrigin());
    scheduleTimer();
}

double ModifierShortcut::secondsSinceOrigin() const {
    return std::chrono::duration<double>(clock_.now() - origin_).count();
}

void ModifierShortcut::tick() {
    if (!enabled_) {
        return;
    }
    const double now = secondsSinceOrigin();
    const std::uint64_t flags = input_.modifierFlags();
    const std::uint32_t keyCount = input_.keyDownCount();
    const bool fired = detector_.observe(flags, keyCount, now);
    if (!needsSampling()) {
        timer_.reset();
    }
    if (fired && onTrigger_) {
        // Last statement: the action may stop this poller (and with it the timer).
        onTrigger_();
    }
}

} // namespace marlume
