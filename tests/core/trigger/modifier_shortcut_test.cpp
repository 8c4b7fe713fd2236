#include "trigger/ModifierShortcut.h"

#include <gtest/gtest.h>

#include <vector>

namespace marlume {
namespace {

struct FakeInput : ModifierInputSource {
    std::uint64_t flags = 0;
    std::uint32_t count = 0;
    std::uint64_t modifierFlags() override { return flags; }
    std::uint32_t keyDownCount() override { return count; }
};

struct FakeClock : MonotonicClock {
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
        ~Timer() override { slot->live = false; }
    };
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
    // Fires the one live timer, as the event loop would.
    void fire() {
        for (const auto& s : slots) {
            if (s->live) {
                s->action();
                return;
            }
        }
        FAIL() << "no live timer";
    }
};

class ModifierShortcutTest : public testing::Test {
protected:
    FakeInput input;
    FakeScheduler timers;
    FakeClock clock;
    int fired = 0;
    ModifierShortcut poller{input, timers, clock, [this] { ++fired; }};

    // One tick with the given state, `ms` milliseconds after the previous one.
    void sample(std::uint64_t flags, int ms = 20) {
        clock.time += std::chrono::milliseconds(ms);
        input.flags = flags;
        timers.fire();
    }
    void gesture() {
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
    sample(0);
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, SampleTimesAreMeasuredFromCreation) {
    clock.time += std::chrono::milliseconds(1500);
    poller.start();
    sample(shiftFlag, 0);
    EXPECT_DOUBLE_EQ(*poller.detector().started, 1.5);
}

TEST_F(ModifierShortcutTest, TooSlowGestureDoesNotFire) {
    poller.start();
    sample(shiftFlag);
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
    poller.start();
    gesture();
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, StopWhenNotStartedOnlyResyncs) {
    input.flags = commandFlag;
    input.count = 3;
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
    sample(optionFlag);
    EXPECT_TRUE(poller.detector().blockedUntilRelease);
}

TEST_F(ModifierShortcutTest, SettingEnabledToSameValueKeepsProgress) {
    poller.start();
    sample(shiftFlag);
    sample(controlFlag);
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
    EXPECT_EQ(timers.slots.size(), 2u);
    EXPECT_TRUE(poller.detector().blockedUntilRelease);
    sample(optionFlag | commandFlag);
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
    sample(shiftFlag | controlFlag);
    EXPECT_EQ(poller.detector().next, 0);
    sample(0);
    gesture();
    EXPECT_EQ(fired, 1);
}

TEST_F(ModifierShortcutTest, ActionMayStopThePoller) {
    ModifierShortcut self{input, timers, clock, [&] {
                              ++fired;
                              self.stop();
                          }};
    self.start();
    for (std::uint64_t flag : sequenceOrder) {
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

TEST(BootTimeClock, NeverGoesBackwards) {
    BootTimeClock clock;
    const auto first = clock.now();
    EXPECT_GT(first.count(), 0);
    EXPECT_GE(clock.now(), first);
}

} // namespace
} // namespace marlume
