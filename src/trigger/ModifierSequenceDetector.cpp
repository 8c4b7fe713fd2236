#include "trigger/ModifierSequenceDetector.h"

namespace marlume {

void ModifierSequenceDetector::abandon(std::uint64_t current) {
    next = 0;
    started.reset();
    blockedUntilRelease = current != 0;
}

void ModifierSequenceDetector::resync(std::uint64_t flags, std::uint32_t keyCount) {
    previous = flags & gestureFlags;
    previousKeyCount = keyCount;
    abandon(previous);
}

bool ModifierSequenceDetector::observe(std::uint64_t flags, std::uint32_t keyCount, double now) {
    const std::uint64_t current = flags & gestureFlags;
    // Any change of the counter counts, so a wrap-around is a key press too.
    const bool keyPressed = previousKeyCount.has_value() && *previousKeyCount != keyCount;
    const std::uint64_t prior = previous;
    // Updated before any test so presses are always judged against the immediately preceding sample.
    previous = current;
    previousKeyCount = keyCount;

    if (keyPressed || (flags & functionFlag) != 0) {
        abandon(current);
        return false;
    }
    if (started && (*started > now || now - *started > timeout)) {
        abandon(current);
        return false;
    }
    if (blockedUntilRelease) {
        if (current == 0) {
            blockedUntilRelease = false;
        }
        return false;
    }

    const std::uint64_t newlyPressed = current & ~prior;
    if (next == static_cast<int>(sequenceOrder.size())) {
        if (current == 0) {
            next = 0;
            started.reset();
            return true;
        }
        if (newlyPressed != 0) {
            abandon(current);
        }
        return false;
    }
    if (newlyPressed == 0) {
        return false;
    }
    if (newlyPressed == sequenceOrder[static_cast<std::size_t>(next)]) {
        if (next == 0) {
            started = now;
        }
        ++next;
        return false;
    }
    // Wrong modifier, a repeated one, or several at once; current is non-zero here.
    abandon(current);
    return false;
}

} // namespace marlume
