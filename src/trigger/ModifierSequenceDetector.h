#pragma once

#include "trigger/ModifierFlags.h"

#include <cstdint>
#include <optional>

namespace marlume {

// Recognises the opening gesture from polled samples: Shift, Control, Option and Command pressed
// in that order (tapped or held), then all released, within `timeout` seconds of the Shift
// sample. Any ordinary key press, the Function modifier, a wrong or doubled modifier abandons
// the attempt. Plain value; each sample costs constant time and allocates nothing.
struct ModifierSequenceDetector {
    // Gesture bits of the preceding sample.
    std::uint64_t previous = 0;
    // Key-down counter at the preceding sample; absent until the first sample or resync.
    std::optional<std::uint32_t> previousKeyCount;
    // Index into sequenceOrder of the modifier expected next; 4 once all have been accepted.
    int next = 0;
    // Time of the sample that accepted Shift; present exactly while next >= 1.
    std::optional<double> started;
    // Waiting for every gesture modifier to be up before a new attempt may begin.
    bool blockedUntilRelease = false;
    double timeout = 2.0;

    // Feeds one sample; true only on the sample that completes the gesture.
    bool observe(std::uint64_t flags, std::uint32_t keyCount, double now);

    // Drops all progress and takes the given state as the baseline; held modifiers block.
    void resync(std::uint64_t flags, std::uint32_t keyCount);

private:
    void abandon(std::uint64_t current);
};

} // namespace marlume
