#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace marlume {

// System-wide keyboard state read by the gesture poller.
class ModifierInputSource {
public:
    virtual ~ModifierInputSource() = default;
    // Modifier keys held right now, anywhere, in the bits of ModifierFlags.h.
    virtual std::uint64_t modifierFlags() = 0;
    // A counter that changes on every ordinary key press and never on modifier presses.
    virtual std::uint32_t keyDownCount() = 0;
};

// A repeating timer; destroying it stops it for good.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
};

class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    // Calls `action` on the main thread about every `interval`; it may fire up to `tolerance`
    // late so the system can coalesce wake-ups.
    virtual std::unique_ptr<RepeatingTimer> scheduleRepeating(std::chrono::milliseconds interval,
                                                              std::chrono::milliseconds tolerance,
                                                              std::function<void()> action) = 0;
};

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::chrono::nanoseconds now() const = 0;
};

// CLOCK_BOOTTIME: monotonic and still counting while the machine is suspended, so a gesture
// begun before a suspend cannot complete after it.
class BootTimeClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds now() const override;
};

} // namespace marlume
