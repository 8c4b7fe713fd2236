#pragma once

#include "trigger/ModifierSequenceDetector.h"
#include "trigger/PollingServices.h"

#include <chrono>
#include <functional>
#include <memory>

namespace marlume {

// Watches for the opening gesture by sampling the global modifier state and key-down counter
// 50 times a second while polling is started and the trigger is enabled. Runs `onTrigger`
// when the gesture completes. Every change of started or enabled resyncs the detector, so keys
// held at that moment cannot begin a gesture. Not copyable: the timer calls back into it.
//
// With a source that announces its changes, the timer runs only while a modifier is held or the
// detector is part-way through a gesture: an idle keyboard costs no wake-ups. The first change
// after a pause is taken as a sample of the state just before it, and sampling resumes at the
// poll rate, so the detector sees what a poll that never paused would have seen.
class ModifierShortcut {
public:
    static constexpr std::chrono::milliseconds pollInterval{20};
    static constexpr std::chrono::milliseconds pollTolerance{5};

    ModifierShortcut(ModifierInputSource& input, TimerScheduler& timers, const MonotonicClock& clock,
                     std::function<void()> onTrigger);
    ~ModifierShortcut();
    ModifierShortcut(const ModifierShortcut&) = delete;
    ModifierShortcut& operator=(const ModifierShortcut&) = delete;

    void start();
    void stop();

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool started() const { return started_; }
    bool polling() const { return timer_ != nullptr; }
    const ModifierSequenceDetector& detector() const { return detector_; }

private:
    void inputChanging(std::uint64_t flags, std::uint32_t keyCount);
    // Whether the samples still matter: a gesture modifier is held, a gesture is under way or
    // the source cannot tell when the state changes.
    bool needsSampling() const;
    void scheduleTimer();
    void tick();
    void resync();
    double secondsSinceOrigin() const;

    ModifierInputSource& input_;
    TimerScheduler& timers_;
    std::unique_ptr<RepeatingTimer> timer_;
    bool started_ = false;
    const MonotonicClock& clock_;
    std::chrono::nanoseconds origin_;
    ModifierSequenceDetector detector_;
    std::function<void()> onTrigger_;
    bool enabled_ = true;
};

} // namespace marlume
