#pragma once

#include "trigger/PollingServices.h"

namespace marlume {

// Repeating timers on the Qt event loop. Coarse timers let the system coalesce wake-ups; they
// keep firing while menus and modal dialogs run their own loops.
class QtTimerScheduler final : public TimerScheduler {
public:
    std::unique_ptr<RepeatingTimer> scheduleRepeating(std::chrono::milliseconds interval,
                                                      std::chrono::milliseconds tolerance,
                                                      std::function<void()> action) override;
};

} // namespace marlume
