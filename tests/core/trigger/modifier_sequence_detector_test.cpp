/*
 * Feeds hand-written keyboard samples to ModifierSequenceDetector and checks after each one
 * whether the gesture fires. A sample holds the modifier bits, a key-press counter and a time; the
 * detector compares it with the bits and counter it kept from the sample before. For that reason a
 * run begins with resync, which sets this baseline, and the samples must be observed in order. The
 * table covers whole sequences, and the single tests after it cover the initial value, the start
 * time and what resync keeps or drops.
 */
#include "support/ModifierFlags.h"

#include "trigger/ModifierSequenceDetector.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace marlume {
namespace {

using test::C;
using test::K;
using test::O;
using test::S;
constexpr std::uint64_t Fn = functionFlag;
// Neither this bit nor numericPad belongs to gestureFlags, so adding them must leave both
// `previous` and the outcome unchanged.
constexpr std::uint64_t capsLock = 0x10000;
constexpr std::uint64_t numericPad = 0x200000;

struct Sample {
    std::uint64_t flags;
    // A running total of key presses. A difference in either direction counts as a press, so
    // wrapping from the largest value to 0, or 7 falling to 6, blocks just as an increase does.
    std::uint32_t keyCount;
    // In seconds, as is the detector's timeout.
    double now;
    bool fires = false;
};

// The detector has no such type: these names are the test's reading of `next` and
// `blockedUntilRelease`. Collecting1 to Collecting3 must stay consecutive, because stateOf
// computes them by arithmetic.
enum class State { Idle, Blocked, Collecting1, Collecting2, Collecting3, Armed };

State stateOf(const ModifierSequenceDetector& d) {
    if (d.next == 0) {
        return d.blockedUntilRelease ? State::Blocked : State::Idle;
    }
    // `next` counts the steps already seen, so next == 2 gives Collecting1 + 2 - 1, which is
    // Collecting2.
    return d.next == 4 ? State::Armed : static_cast<State>(static_cast<int>(State::Collecting1) + d.next - 1);
}

struct SequenceCase {
    std::string name;
    std::vector<Sample> samples;
    State finalState;
    std::uint64_t extraFlags = 0; // added to every sample
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

// The first sample is at 0.0, so `release` is also the length of the gesture: held(2.0) lands
// exactly on the timeout and must still fire.
std::vector<Sample> held(double release) {
    return {
        {S, 0, 0.0}, {S | C, 0, 0.1}, {S | C | O, 0, 0.2}, {S | C | O | K, 0, 0.3}, {0, 0, release, true}};
}

std::vector<SequenceCase> sequenceCases() {
    // Firing happens on the release after the fourth step, not on the step itself. In
    // HeldPastTimeoutBlocksUntilReleased the sample at 2.01 is over 2.0 after the start, so
    // progress is dropped and the still held modifiers block. The empty sample at 2.1 clears the
    // block without firing, and a fresh run from 2.2 fires at 2.6. A key press blocks only while a
    // modifier is held; with nothing held it leaves the detector idle.
    std::vector<SequenceCase> cases{
        {"TappedSeparately",
         {{S, 0, 0.0},
          {0, 0, 0.1},
          {C, 0, 0.2},
          {0, 0, 0.3},
          {O, 0, 0.4},
          {0, 0, 0.5},
          {K, 0, 0.6},
          {0, 0, 0.7, true}},
         State::Idle},
        {"HeldAndShiftReleasedFirst",
         {{S, 0, 0.0},
          {S | C, 0, 0.1},
          {S | C | O, 0, 0.2},
          {S | C | O | K, 0, 0.3},
          {C | O | K, 0, 0.4},
          {0, 0, 0.5, true}},
         State::Idle},
        {"TappedAndHeldMixed",
         {{S, 0, 0.0},
          {0, 0, 0.1},
          {C, 0, 0.2},
          {C | O, 0, 0.3},
          {O, 0, 0.4},
          {O | K, 0, 0.5},
          {0, 0, 0.6, true}},
         State::Idle},
        {"ReleaseExactlyAtTimeout", held(2.0), State::Idle},
        {"ReleaseJustAfterTimeout",
         {{S, 0, 0.0}, {S | C, 0, 0.1}, {S | C | O, 0, 0.2}, {S | C | O | K, 0, 0.3}, {0, 0, 2.01}},
         State::Idle},
        {"HeldPastTimeoutBlocksUntilReleased",
         {{S, 0, 0.0},
          {S | C, 0, 0.1},
          {S | C | O, 0, 0.2},
          {S | C | O | K, 0, 0.3},
          {S | C | O | K, 0, 2.01},
          {0, 0, 2.1},
          {S, 0, 2.2},
          {C, 0, 2.3},
          {O, 0, 2.4},
          {K, 0, 2.5},
          {0, 0, 2.6, true}},
         State::Idle},
        {"ClockGoingBackwardsAbandons",
         {{S, 0, 5.0}, {C, 0, 5.1}, {O, 0, 5.2}, {K, 0, 4.9}, {0, 0, 5.3}},
         State::Idle},
        {"TwoNewInOneSampleBlocks", {{S | C, 0, 0.0}}, State::Blocked},
        {"BlockedThenReleasedThenShiftStarts",
         {{S | C, 0, 0.0}, {0, 0, 0.1}, {S, 0, 0.2}},
         State::Collecting1},
        {"KeyPressWhileShiftHeldBlocks", {{S, 0, 0.0}, {S, 1, 0.1}}, State::Blocked},
        {"KeyPressBlockReleased", {{S, 0, 0.0}, {S, 1, 0.1}, {0, 1, 0.2}}, State::Idle},
        {"KeyPressWithNothingHeldIsIdle", {{S, 0, 0.0}, {0, 0, 0.1}, {0, 1, 0.2}}, State::Idle},
        {"KeyPressBetweenTapsNeverFires",
         {{S, 0, 0.0},
          {0, 0, 0.1},
          {C, 0, 0.2},
          {0, 3, 0.3},
          {O, 3, 0.4},
          {0, 3, 0.5},
          {K, 3, 0.6},
          {0, 3, 0.7}},
         State::Idle},
        {"ShiftTwice", {{S, 0, 0.0}, {0, 0, 0.1}, {S, 0, 0.2}}, State::Blocked},
        {"WrongOrder", {{S, 0, 0.0}, {O, 0, 0.1}}, State::Blocked},
        {"ControlFirst", {{C, 0, 0.0}}, State::Blocked},
        {"ArmedThenShiftAgain",
         {{S, 0, 0.0},
          {S | C, 0, 0.1},
          {S | C | O, 0, 0.2},
          {S | C | O | K, 0, 0.3},
          {C | O | K, 0, 0.4},
          {S | C | O | K, 0, 0.5},
          {0, 0, 0.6}},
         State::Idle},
        {"ArmedPartlyReleasedStaysArmed",
         {{S, 0, 0.0},
          {S | C, 0, 0.1},
          {S | C | O, 0, 0.2},
          {S | C | O | K, 0, 0.3},
          {O | K, 0, 0.4},
          {K, 0, 0.5}},
         State::Armed},
        {"FiresOnlyOnce",
         {{S, 0, 0.0}, {C, 0, 0.1}, {O, 0, 0.2}, {K, 0, 0.3}, {0, 0, 0.4, true}, {0, 0, 0.5}, {0, 0, 0.6}},
         State::Idle},
        {"FunctionBitAbandonsWhileHeld", {{S, 0, 0.0}, {S | C | Fn, 0, 0.1}}, State::Blocked},
        {"FunctionBitAloneAtArmed",
         {{S, 0, 0.0}, {C, 0, 0.1}, {O, 0, 0.2}, {K, 0, 0.3}, {Fn, 0, 0.4}, {0, 0, 0.5}},
         State::Idle},
        {"CounterWrapsAround",
         {{S, std::numeric_limits<std::uint32_t>::max(), 0.0}, {S, 0, 0.1}},
         State::Blocked},
        {"CounterDecreaseCounts", {{S, 7, 0.0}, {S, 6, 0.1}}, State::Blocked},
    };
    // Other bits (Caps Lock, numeric pad) never change the outcome.
    const std::size_t plain = cases.size();
    // The bound is the size taken before the loop; testing cases.size() would never end, as each
    // pass appends a case.
    for (std::size_t i = 0; i < plain; ++i) {
        // A copy, not a reference: push_back may reallocate the vector and leave a reference to
        // cases[i] dangling.
        SequenceCase withCaps = cases[i];
        withCaps.name += "WithCapsLock";
        withCaps.extraFlags = capsLock | numericPad;
        cases.push_back(withCaps);
    }
    return cases;
}

class DetectorSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(DetectorSequence, FiresExactlyWhereExpected) {
    const SequenceCase& c = GetParam();
    ModifierSequenceDetector detector;
    // Taking the first sample's own counter as baseline keeps that sample from looking like a key
    // press, which matters for the cases that start at 7 or at the largest value.
    detector.resync(c.extraFlags, c.samples.front().keyCount);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        const Sample& s = c.samples[i];
        EXPECT_EQ(detector.observe(s.flags | c.extraFlags, s.keyCount, s.now), s.fires) << "sample " << i;
        // The extra bits were passed in but must not be remembered.
        EXPECT_EQ(detector.previous, s.flags & gestureFlags) << "sample " << i;
        EXPECT_EQ(detector.previousKeyCount, s.keyCount) << "sample " << i;
        // Invariants hold after every sample.
        EXPECT_EQ(detector.started.has_value(), detector.next >= 1) << "sample " << i;
        // Reads as "blocked implies no progress", which is what lets stateOf look at `next` first.
        EXPECT_TRUE(!detector.blockedUntilRelease || detector.next == 0) << "sample " << i;
    }
    EXPECT_EQ(stateOf(detector), c.finalState);
}

INSTANTIATE_TEST_SUITE_P(Samples, DetectorSequence, testing::ValuesIn(sequenceCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ModifierSequenceDetector, InitialValue) {
    const ModifierSequenceDetector d;
    EXPECT_EQ(d.previous, 0u);
    EXPECT_FALSE(d.previousKeyCount.has_value());
    EXPECT_EQ(d.next, 0);
    EXPECT_FALSE(d.started.has_value());
    EXPECT_FALSE(d.blockedUntilRelease);
    EXPECT_EQ(d.timeout, 2.0);
}

TEST(ModifierSequenceDetector, FirstSampleWithoutBaselineIsNoKeyPress) {
    ModifierSequenceDetector d;
    // Without resync there is no earlier counter to compare with, so 42 becomes the baseline
    // instead of counting as a press.
    EXPECT_FALSE(d.observe(S, 42, 1.0));
    EXPECT_EQ(stateOf(d), State::Collecting1);
    EXPECT_EQ(d.started, 1.0);
}

TEST(ModifierSequenceDetector, StartTimeIsTheShiftSample) {
    ModifierSequenceDetector d;
    d.resync(0, 0);
    d.observe(0, 0, 0.5);
    d.observe(S, 0, 0.7);
    d.observe(C, 0, 0.9);
    // Neither the empty sample at 0.5 nor the second step at 0.9 sets the start, so the timeout
    // spans the gesture from its first press.
    EXPECT_EQ(d.started, 0.7);
}

TEST(ModifierSequenceDetector, ResyncWhileCommandHeldBlocksUntilReleased) {
    ModifierSequenceDetector d;
    d.observe(S, 0, 0.0);
    // Drops the progress just made and blocks, because a modifier is down whose press was not
    // observed in order.
    d.resync(K | capsLock, 5);
    EXPECT_EQ(d.previous, K);
    EXPECT_EQ(d.previousKeyCount, 5u);
    EXPECT_EQ(stateOf(d), State::Blocked);
    EXPECT_FALSE(d.started.has_value());

    // A further modifier does not lift the block; it takes a sample with none held.
    EXPECT_FALSE(d.observe(K | S, 5, 1.0));
    EXPECT_EQ(stateOf(d), State::Blocked);
    EXPECT_FALSE(d.observe(0, 5, 1.1));
    EXPECT_EQ(stateOf(d), State::Idle);
    EXPECT_FALSE(d.observe(S, 5, 1.2));
    EXPECT_EQ(stateOf(d), State::Collecting1);
}

// The timeout is a setting and survives resync, while the two steps collected before it do not.
TEST(ModifierSequenceDetector, ResyncKeepsTimeoutAndDropsProgress) {
    ModifierSequenceDetector d;
    d.timeout = 3.0;
    d.resync(0, 0);
    d.observe(S, 0, 0.0);
    d.observe(C, 0, 0.1);
    d.resync(0, 9);
    EXPECT_EQ(stateOf(d), State::Idle);
    EXPECT_EQ(d.timeout, 3.0);
    // The counter baseline is the resynced one: no key press is seen.
    EXPECT_FALSE(d.observe(S, 9, 0.2));
    EXPECT_EQ(stateOf(d), State::Collecting1);
}

} // namespace
} // namespace marlume
