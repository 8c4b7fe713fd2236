#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace marlume {

// System-wide keyboard state read by the gesture poller.
class ModifierInputSource {
public:
    // Receives the held modifiers and the counter as they were up to a change.
    using ChangeListener = std::function<void(std::uint64_t flags, std::uint32_t keyCount)>;

    virtual ~ModifierInputSource() = default;
    // Modifier keys held right now, anywhere, in the bits of ModifierFlags.h.
    virtual std::uint64_t modifierFlags() = 0;
    // A counter that changes on every ordinary key press and never on modifier presses.
    virtual std::uint32_t keyDownCount() = 0;

    // Whether the listener hears of every change of the two values above before it happens. A
    // source that cannot tell has to be sampled all the time.
    virtual bool announcesChanges() const { return false; }
    // The listener is called from the event loop, never from inside the two reads above.
    virtual void setChangeListener(ChangeListener /*listener*/) {}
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
