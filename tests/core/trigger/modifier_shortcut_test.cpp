/*
 * Runs ModifierShortcut against a fake input, clock and timer scheduler, so that time passes and
 * timers fire only when a test says so. A test changes the input, moves the clock and fires the
 * live timer; the poller then reads the input, passes it to its detector and runs the action when
 * the gesture completes. A plain input has to be sampled continuously, while an announcing one
 * lets the poller keep a timer only when needed. PollerRun plays the same keyboard recordings
 * through both kinds, and the results must agree. The fakes have to outlive the poller, which
 * holds on to them.
 */
#include "trigger/ModifierShortcut.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace marlume {
namespace {

struct FakeInput : ModifierInputSource {
    std::uint64_t flags = 0;
    std::uint32_t count = 0;
    std::uint64_t modifierFlags() override { return flags; }
    std::uint32_t keyDownCount() override { return count; }
    // Not virtual: AnnouncingInput hides it with its own version, and PollerRun gets the right one
    // because it knows the input's exact type.
    void change(std::uint64_t newFlags, std::uint32_t newCount) {
        flags = newFlags;
        count = newCount;
    }
};

// Tells the poller of each change before it happens, as the X11 probe does.
struct AnnouncingInput : FakeInput {
    // Set when a poller is constructed and empty again once that poller is destroyed.
    ChangeListener listener;
    bool announcesChanges() const override { return true; }
    void setChangeListener(ChangeListener l) override { listener = std::move(l); }
    void change(std::uint64_t newFlags, std::uint32_t newCount) {
        // An unchanged state must stay silent. PollerRun calls change() once per period even while
        // nothing happens, and announcing those calls would start sampling on an idle keyboard.
        if (newFlags == flags && newCount == count) {
            return;
        }
        if (listener) {
            // Called before the fields are assigned, so the listener receives the old state and
            // can use it as the baseline for the change that follows.
            listener(flags, count);
        }
        FakeInput::change(newFlags, newCount);
    }
};

struct FakeClock : MonotonicClock {
    // Starts far from zero, so a test notices if raw readings are used in place of time since
    // creation.
    std::chrono::nanoseconds time{std::chrono::hours(1000)};
    std::chrono::nanoseconds now() const override { return time; }
};

// Records every timer it hands out; a timer stays "live" until the poller drops it.
struct FakeScheduler : TimerScheduler {
    struct Slot {
        std::function<void()> action;
        bool live = true;
        std::chrono::milliseconds interval{}, tolerance{};
    };
    struct Timer : RepeatingTimer {
        Slot* slot;
        explicit Timer(Slot* s)
            : slot(s) {}
        // Writes through a pointer into the scheduler, so the scheduler must be destroyed after
        // the timers it handed out.
        ~Timer() override { slot->live = false; }
    };
    // Slots are held by pointer so that their addresses survive growth of the vector, and they are
    // not removed. slots.size() is therefore the number of timers ever made, and liveCount() the
    // number still held.
    std::vector<std::unique_ptr<Slot>> slots;

    std::unique_ptr<RepeatingTimer> scheduleRepeating(std::chrono::milliseconds interval,
                                                      std::chrono::milliseconds tolerance,
                                                      std::function<void()> action) override {
        slots.push_back(std::make_unique<Slot>(Slot{std::move(action), true, interval, tolerance}));
        return std::make_unique<Timer>(slots.back().get());
    }
    int liveCount() const {
        int n = 0;
        for (const auto& s : slots) {
            n += s->live ? 1 : 0;
        }
        return n;
    }
    // Fires the one live timer, as the event loop would; false when there is none.
    bool fireLive() {
        for (const auto& s : slots) {
            if (s->live) {
                s->action();
                // Returns without looking at the vector again, because the action may have
                // scheduled a timer and invalidated the loop. The action itself may drop its own
                // timer: the slot, and with it the running function, stays in the vector.
                return true;
            }
        }
        return false;
    }
    // A failed ASSERT leaves only this function; the calling test carries on.
    void fire() { ASSERT_TRUE(fireLive()) << "no live timer"; }
};

class ModifierShortcutTest : public testing::Test {
protected:
    FakeInput input;
    FakeScheduler timers;
    FakeClock clock;
    int fired = 0;
    // Declared last so that it is destroyed first: its timer still writes to `timers` on
    // destruction.
    ModifierShortcut poller{input, timers, clock, [this] { ++fired; }};

    // One tick with the given state, `ms` milliseconds after the previous one.
    void sample(std::uint64_t flags, int ms = 20) {
        clock.time += std::chrono::milliseconds(ms);
        input.flags = flags;
        timers.fire();
    }
    void gesture() {
        // Eight samples 20 ms apart, so 140 ms from the first press to the last release, well
        // inside the timeout of 2 s.
        for (std::uint64_t flag : sequenceOrder) {
            sample(flag);
            sample(0);
        }
    }
};

TEST_F(ModifierShortcutTest, InitialState) {
    EXPECT_FALSE(poller.started());
    EXPECT_TRUE(poller.enabled());
    EXPECT_FALSE(poller.polling());
    EXPECT_EQ(timers.slots.size(), 0u);
}

TEST_F(ModifierShortcutTest, StartSchedulesOneTimerAtFiftyHertz) {
    poller.start();
    // A second start must not add a second timer.
    poller.start();
    ASSERT_EQ(timers.slots.size(), 1u);
    EXPECT_EQ(timers.slots[0]->interval, std::chrono::milliseconds(20));
    EXPECT_EQ(timers.slots[0]->tolerance, std::chrono::milliseconds(5));
    EXPECT_TRUE(poller.started());
    EXPECT_TRUE(poller.polling());
}

TEST_F(ModifierShortcutTest, GestureRunsTheActionOnce) {
    poller.start();
    gesture();
    EXPECT_EQ(fired, 1);
    // Another empty sample must not fire again.
    sample(0);
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, SampleTimesAreMeasuredFromCreation) {
    // Time between construction and start() counts too: the shift sample is expected at 1.5 s. The
    // raw clock would read 3600001.5 s, and counting from start() would give 0.
    clock.time += std::chrono::milliseconds(1500);
    poller.start();
    sample(shiftFlag, 0);
    EXPECT_DOUBLE_EQ(*poller.detector().started, 1.5);
}

TEST_F(ModifierShortcutTest, TooSlowGestureDoesNotFire) {
    poller.start();
    sample(shiftFlag);
    // Three gaps of 700 ms put the command press 2100 ms after shift, past the 2 s limit.
    sample(controlFlag, 700);
    sample(optionFlag, 700);
    sample(commandFlag, 700);
    sample(0);
    EXPECT_EQ(fired, 0);
}

TEST_F(ModifierShortcutTest, KeyPressedWhilePollingAbandons) {
    poller.start();
    sample(shiftFlag);
    sample(controlFlag);
    // The press shows up in the same sample as option and undoes the two steps before it.
    input.count = 1;
    sample(optionFlag);
    sample(commandFlag);
    sample(0);
    EXPECT_EQ(fired, 0);
}

TEST_F(ModifierShortcutTest, KeyPressesWhileStoppedAreNotCounted) {
    poller.start();
    poller.stop();
    input.count = 17; // typed while the panel was shown
    // Starting takes the current counter as baseline; compared with the old 0, the 17 would look
    // like a key press in the first sample.
    poller.start();
    gesture();
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, StopWhenNotStartedOnlyResyncs) {
    input.flags = commandFlag;
    input.count = 3;
    // Even without a timer to drop, stop() takes a new baseline from the input: command is held,
    // so the detector blocks.
    poller.stop();
    EXPECT_FALSE(poller.started());
    EXPECT_EQ(timers.slots.size(), 0u);
    EXPECT_TRUE(poller.detector().blockedUntilRelease);
    EXPECT_EQ(poller.detector().previousKeyCount, 3u);
}

TEST_F(ModifierShortcutTest, StopDropsTheTimerAndDiscardsProgress) {
    poller.start();
    sample(shiftFlag);
    sample(controlFlag);
    poller.stop();
    EXPECT_EQ(timers.liveCount(), 0);
    EXPECT_EQ(poller.detector().next, 0);
    poller.start();
    EXPECT_EQ(timers.liveCount(), 1);
    // Option would have been the third step had the progress survived. The input still read
    // control at the restart, so the detector is blocked and stays so.
    sample(optionFlag);
    EXPECT_TRUE(poller.detector().blockedUntilRelease);
}

TEST_F(ModifierShortcutTest, SettingEnabledToSameValueKeepsProgress) {
    poller.start();
    sample(shiftFlag);
    sample(controlFlag);
    // Has to be a no-op. Control is still held, so taking a new baseline here would block and lose
    // the two steps.
    poller.setEnabled(true);
    EXPECT_EQ(poller.detector().next, 2);
    sample(optionFlag);
    sample(commandFlag);
    sample(0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers.slots.size(), 1u);
}

TEST_F(ModifierShortcutTest, DisabledStartCreatesNoTimerUntilEnabled) {
    poller.setEnabled(false);
    poller.start();
    EXPECT_TRUE(poller.started());
    EXPECT_FALSE(poller.polling());
    // Polling needs both started and enabled; start() was remembered while disabled, so enabling
    // is enough to begin.
    poller.setEnabled(true);
    EXPECT_TRUE(poller.polling());
    gesture();
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, EnablingWhileStoppedCreatesNoTimer) {
    poller.setEnabled(false);
    poller.setEnabled(true);
    EXPECT_FALSE(poller.polling());
    EXPECT_EQ(timers.slots.size(), 0u);
}

TEST_F(ModifierShortcutTest, DisablingInvalidatesAndReenablingResyncs) {
    poller.start();
    sample(shiftFlag);
    sample(controlFlag);
    poller.setEnabled(false);
    EXPECT_EQ(timers.liveCount(), 0);
    input.flags = optionFlag; // held while switched back on
    poller.setEnabled(true);
    EXPECT_EQ(timers.liveCount(), 1);
    // The dropped timer is not revived: switching back on makes a second one, of which one is
    // live.
    EXPECT_EQ(timers.slots.size(), 2u);
    EXPECT_TRUE(poller.detector().blockedUntilRelease);
    sample(optionFlag | commandFlag);
    // The release that clears the block must not itself count as a completed gesture.
    sample(0);
    EXPECT_EQ(fired, 0);
    gesture();
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, ShiftHeldWhenStartedBlocksUntilReleased) {
    input.flags = shiftFlag;
    poller.start();
    EXPECT_TRUE(poller.detector().blockedUntilRelease);
    sample(shiftFlag);
    // Control would be the right second step, but shift was already down at the start, so its
    // press was not seen.
    sample(shiftFlag | controlFlag);
    EXPECT_EQ(poller.detector().next, 0);
    sample(0);
    gesture();
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, ActionMayStopThePoller) {
    // The lambda refers to the object being constructed, which works because the action does not
    // run until a timer fires.
    ModifierShortcut self{input, timers, clock, [&] {
                              ++fired;
                              // Destroys the timer from inside its own callback.
                              self.stop();
                          }};
    self.start();
    for (std::uint64_t flag : sequenceOrder) {
        // Each modifier replaces the previous one without an empty sample between, which also
        // counts as the right order.
        sample(flag);
    }
    sample(0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(self.started());
    EXPECT_EQ(timers.liveCount(), 0);
}

TEST_F(ModifierShortcutTest, DestroyingThePollerStopsItsTimer) {
    {
        ModifierShortcut temporary{input, timers, clock, [] {}};
        temporary.start();
        EXPECT_EQ(timers.liveCount(), 1);
    }
    EXPECT_EQ(timers.liveCount(), 0);
}

// The keyboard, one state per 20 ms poll period.
struct KeyboardState {
    std::uint64_t flags = 0;
    // Running total of key presses, carried forward by the helpers below.
    std::uint32_t count = 0;
};
using Keyboard = std::vector<KeyboardState>;

constexpr std::uint64_t capsLockFlag = 0x10000;

// Appends `flags` (with the count so far) for `periods` poll periods.
void hold(Keyboard& keyboard, std::uint64_t flags, int periods) {
    const std::uint32_t count = keyboard.empty() ? 0 : keyboard.back().count;
    // `periods` must not be negative, as the conversion to an unsigned size would make it huge.
    // Zero adds nothing.
    keyboard.insert(keyboard.end(), static_cast<std::size_t>(periods), KeyboardState{flags, count});
}
// The new count lasts because later hold() calls copy it from the last state, so one tap is one
// increase.
void tapKey(Keyboard& keyboard, std::uint64_t extra = 0) {
    const std::uint32_t count = keyboard.empty() ? 0 : keyboard.back().count;
    keyboard.push_back({extra, count + 1});
}
// From the first press to the last release takes seven times `periods`: 28 periods or 560 ms by
// default.
void tapEach(Keyboard& keyboard, std::uint64_t extra = 0, int periods = 4) {
    for (std::uint64_t flag : sequenceOrder) {
        hold(keyboard, flag | extra, periods);
        hold(keyboard, extra, periods);
    }
}
// Shift is down for 15 + heldPeriods periods, so 400 ms by default. heldPeriods must be at least
// 5, since the last modifier already gets 5 inside the loop.
void holdEach(Keyboard& keyboard, int heldPeriods = 5) {
    std::uint64_t down = 0;
    for (std::uint64_t flag : sequenceOrder) {
        down |= flag;
        hold(keyboard, down, 5);
    }
    hold(keyboard, down, heldPeriods - 5);
}

struct KeyboardCase {
    std::string name;
    Keyboard keyboard;
    int fires;
};

void PrintTo(const KeyboardCase& c, std::ostream* os) {
    *os << c.name;
}

// A poller over a source of the given kind, played one keyboard state per poll period; the
// state changes half-way between two ticks.
template <typename Input>
struct PollerRun {
    Input input;
    FakeScheduler timers;
    FakeClock clock;
    // The period of each firing, so that two runs can be compared by position and not just by
    // number.
    std::vector<std::size_t> fires;
    int ticks = 0;
    // A member rather than a loop variable, because the action reads it when it fires.
    std::size_t period = 0;
    ModifierShortcut poller{input, timers, clock, [this] { fires.push_back(period); }};

    explicit PollerRun(const Keyboard& keyboard) {
        // Sets the state before start(), so whatever the first period holds is the baseline and
        // not news. The keyboard must not be empty.
        input.change(keyboard.front().flags, keyboard.front().count);
        poller.start();
        for (period = 0; period < keyboard.size(); ++period) {
            clock.time += std::chrono::milliseconds(10);
            // 10 ms before and 10 ms after the change make up one 20 ms poll period.
            input.change(keyboard[period].flags, keyboard[period].count);
            clock.time += std::chrono::milliseconds(10);
            // Uses fireLive() because having no timer is normal for an announcing input; only
            // ticks that ran are counted.
            ticks += timers.fireLive() ? 1 : 0;
        }
    }
};

std::vector<KeyboardCase> keyboardCases() {
    std::vector<KeyboardCase> cases;
    const auto add = [&](std::string name, int fires, auto&& play) {
        Keyboard keyboard;
        // Ten idle periods in front let the poller start with nothing held, and ensure that back()
        // below has a state to read.
        hold(keyboard, 0, 10);
        play(keyboard);
        // Releases everything except Caps Lock, which stays on as it would on a real keyboard. For
        // several cases this is the release that completes the gesture.
        hold(keyboard, keyboard.back().flags & capsLockFlag, 10);
        cases.push_back({std::move(name), std::move(keyboard), fires});
    };
    add("TappedInOrder", 1, [](Keyboard& k) { tapEach(k); });
    add("HeldInOrder", 1, [](Keyboard& k) {
        holdEach(k);
        hold(k, 0, 1);
    });
    add("HeldShiftReleasedFirst", 1, [](Keyboard& k) {
        holdEach(k);
        hold(k, controlFlag | optionFlag | commandFlag, 5);
    });
    add("TwiceInARow", 2, [](Keyboard& k) {
        tapEach(k);
        tapEach(k);
    });
    add("LetterInTheMiddle", 0, [](Keyboard& k) {
        hold(k, shiftFlag, 4);
        hold(k, 0, 4);
        tapKey(k);
        hold(k, 0, 4);
        // With shift's progress lost to the letter, control comes first and is out of order, so
        // none of these taps can lead to a firing.
        for (std::uint64_t flag : {controlFlag, optionFlag, commandFlag}) {
            hold(k, flag, 4);
            hold(k, 0, 4);
        }
    });
    add("LetterWhileHeld", 0, [](Keyboard& k) {
        hold(k, shiftFlag, 5);
        hold(k, shiftFlag | controlFlag, 5);
        tapKey(k, shiftFlag | controlFlag);
        hold(k, shiftFlag | controlFlag | optionFlag, 5);
        hold(k, gestureFlags, 5);
    });
    add("TypingThenAtOnceTheGesture", 1, [](Keyboard& k) {
        tapKey(k);
        hold(k, 0, 2);
        // The last letter is followed directly by shift. Its count was already sampled, so the
        // shift sample brings no new press and may start the gesture.
        tapKey(k);
        tapEach(k);
    });
    add("LetterAndShiftInOnePeriod", 0, [](Keyboard& k) {
        // Press and letter arrive in one sample, so their order is unknown and shift does not
        // count as a start.
        tapKey(k, shiftFlag);
        hold(k, 0, 4);
        for (std::uint64_t flag : {controlFlag, optionFlag, commandFlag}) {
            hold(k, flag, 4);
            hold(k, 0, 4);
        }
    });
    // 30 periods per phase put the last release 210 periods, or 4.2 s, after the first press.
    add("TooSlow", 0, [](Keyboard& k) { tapEach(k, 0, 30); });
    // Shift stays down for 15 + 110 periods, or 2.5 s, before the release.
    add("HeldTooLong", 0, [](Keyboard& k) { holdEach(k, 110); });
    add("AllFourAtOnce", 0, [](Keyboard& k) { hold(k, gestureFlags, 10); });
    add("WrongOrder", 0, [](Keyboard& k) {
        for (std::uint64_t flag : {controlFlag, shiftFlag, optionFlag, commandFlag}) {
            hold(k, flag, 4);
            hold(k, 0, 4);
        }
    });
    add("ShiftTwice", 0, [](Keyboard& k) {
        hold(k, shiftFlag, 4);
        hold(k, 0, 4);
        // The gesture's own shift is the second one in a row and blocks; control then comes
        // without a start, so a complete gesture right after a lone shift is lost.
        tapEach(k);
    });
    add("BlockedThenAgain", 1, [](Keyboard& k) {
        hold(k, shiftFlag | optionFlag, 4);
        hold(k, 0, 4);
        tapEach(k);
    });
    add("WithCapsLockOn", 1, [](Keyboard& k) {
        hold(k, capsLockFlag, 4);
        tapEach(k, capsLockFlag);
    });
    add("FunctionHeld", 0, [](Keyboard& k) { tapEach(k, functionFlag); });
    add("ArmedThenShiftAgain", 0, [](Keyboard& k) {
        holdEach(k);
        hold(k, controlFlag | optionFlag | commandFlag, 3);
        // Once armed, modifiers may be let go but not pressed again, so the final release does not
        // fire.
        hold(k, gestureFlags, 3);
    });
    {
        // Held when the poller starts: blocked until released, then a gesture.
        Keyboard keyboard;
        // Built by hand because add() puts idle periods in front, and here shift must be down when
        // the poller starts.
        hold(keyboard, shiftFlag, 10);
        hold(keyboard, 0, 10);
        tapEach(keyboard);
        hold(keyboard, 0, 10);
        cases.push_back({"HeldAtStart", std::move(keyboard), 1});
    }
    return cases;
}

class PollerOnDemand : public testing::TestWithParam<KeyboardCase> {};

// Sampling only while it matters sees every gesture exactly where sampling all the time does.
TEST_P(PollerOnDemand, FiresWhereContinuousSamplingFires) {
    const KeyboardCase& c = GetParam();
    const PollerRun<FakeInput> continuous(c.keyboard);
    const PollerRun<AnnouncingInput> onDemand(c.keyboard);
    // The continuous run is checked against the expected number first, so that two equally wrong
    // runs cannot pass by agreeing.
    EXPECT_EQ(continuous.fires.size(), static_cast<std::size_t>(c.fires));
    EXPECT_EQ(onDemand.fires, continuous.fires);
    EXPECT_EQ(continuous.ticks, static_cast<int>(c.keyboard.size()));
    // Strictly fewer ticks: sampling has to pause at some point in each recording.
    EXPECT_LT(onDemand.ticks, continuous.ticks);
    // Every case ends with the keyboard idle: no timer is left running.
    EXPECT_EQ(onDemand.timers.liveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keyboards, PollerOnDemand, testing::ValuesIn(keyboardCases()),
                         [](const auto& info) { return info.param.name; });

class AnnouncingPollerTest : public testing::Test {
protected:
    AnnouncingInput input;
    FakeScheduler timers;
    FakeClock clock;
    int fired = 0;
    ModifierShortcut poller{input, timers, clock, [this] { ++fired; }};
};

TEST_F(AnnouncingPollerTest, IdleKeyboardHasNoTimer) {
    poller.start();
    EXPECT_TRUE(poller.started());
    EXPECT_FALSE(poller.polling());
    // Switching off and on takes the same path as a start, so it must not leave a timer behind
    // either.
    poller.setEnabled(false);
    poller.setEnabled(true);
    EXPECT_FALSE(poller.polling());
    EXPECT_EQ(timers.slots.size(), 0u);
}

TEST_F(AnnouncingPollerTest, FirstChangeStartsSamplingThatLastsThroughTheGesture) {
    poller.start();
    input.change(shiftFlag, 0);
    EXPECT_TRUE(poller.polling());
    // The state up to the change is the baseline: the press itself is the next sample's news.
    EXPECT_EQ(poller.detector().previous, 0u);
    EXPECT_EQ(poller.detector().next, 0);
    timers.fire();
    EXPECT_EQ(poller.detector().next, 1);
    // Nothing is held after this, yet sampling must go on: the detector waits for control, and its
    // timeout has to be noticed.
    input.change(0, 0);
    timers.fire();
    EXPECT_TRUE(poller.polling()) << "a gesture is under way";
    EXPECT_EQ(poller.detector().next, 1);
}

TEST_F(AnnouncingPollerTest, KeyTypedWhileIdleCostsOneSample) {
    poller.start();
    input.change(0, 1);
    ASSERT_TRUE(poller.polling());
    timers.fire();
    EXPECT_FALSE(poller.polling());
    // The one sample brings the baseline up to date, so this letter cannot count against a later
    // gesture.
    EXPECT_EQ(poller.detector().previousKeyCount, 1u);
    EXPECT_FALSE(poller.detector().blockedUntilRelease);
}

TEST_F(AnnouncingPollerTest, ChangesWhileStoppedOrDisabledStartNothing) {
    // The listener is already set before start(), so the poller itself has to ignore these calls.
    input.change(shiftFlag, 0);
    input.change(0, 0);
    EXPECT_FALSE(poller.polling());
    poller.start();
    poller.setEnabled(false);
    input.change(shiftFlag, 0);
    EXPECT_FALSE(poller.polling());
    EXPECT_EQ(timers.slots.size(), 0u);
}

TEST_F(AnnouncingPollerTest, HeldModifierAtStartIsSampledUntilReleased) {
    input.change(commandFlag, 0);
    poller.start();
    // Starting with command held blocks the detector, so a timer is needed at once to see the
    // release that unblocks it.
    EXPECT_TRUE(poller.polling());
    input.change(0, 0);
    timers.fire();
    EXPECT_FALSE(poller.polling());
    EXPECT_FALSE(poller.detector().blockedUntilRelease);
}

TEST_F(AnnouncingPollerTest, StopDuringAGestureDropsTheTimer) {
    poller.start();
    input.change(shiftFlag, 0);
    timers.fire();
    poller.stop();
    EXPECT_EQ(timers.liveCount(), 0);
    // The release is still announced to the stopped poller and must not bring the timer back.
    input.change(0, 0);
    EXPECT_EQ(timers.liveCount(), 0);
}

TEST(AnnouncingPoller, DestroyedPollerStopsListening) {
    AnnouncingInput input;
    FakeScheduler timers;
    FakeClock clock;
    {
        ModifierShortcut poller{input, timers, clock, [] {}};
        EXPECT_TRUE(input.listener);
    }
    // A listener left in place would call into the destroyed poller on the next change.
    EXPECT_FALSE(input.listener);
}

TEST(BootTimeClock, NeverGoesBackwards) {
    BootTimeClock clock;
    const auto first = clock.now();
    EXPECT_GT(first.count(), 0);
    // Equal readings are allowed, as two calls may fall within one step of the clock.
    EXPECT_GE(clock.now(), first);
}

} // namespace
} // namespace marlume
