/*
 * Joins the second and nanosecond parts of the boot-time clock into a single duration.
 */
#include "trigger/PollingServices.h"

#include <time.h>

namespace marlume {

std::chrono::nanoseconds BootTimeClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

} // namespace marlume
