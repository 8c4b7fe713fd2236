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
class ModifierShortcut {
public:
    static constexpr std::chrono::milliseconds pollInterval{20};
    static constexpr std::chrono::milliseconds pollTolerance{5};

    ModifierShortcut(ModifierInputSource& input, TimerScheduler& timers, const MonotonicClock& clock,
                     std::function<void()> onTrigger);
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
    void scheduleTimer();
    void tick();
    void resync();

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
