/*
 * Checks the store's change announcements: which operations call subscribers, what state a
 * subscriber can read during the call, and how long a subscription lasts. Each test builds a
 * ShortcutStore over in-memory settings, listens through a NotificationCounter or through a
 * callback tied to a Subscription handle, then drives the store and checks the number or content
 * of the calls. Delivery happens inside the changing call, ahead of the new value, so the checks
 * can follow directly without waiting. A handle owns its subscription, and its scope, moves and
 * resets decide when calls stop.
 */
#include "support/StoreDocuments.h"

#include <gtest/gtest.h>

#include <memory>

namespace marlume {
namespace {

using test::NotificationCounter;

struct NotifyingCase {
    const char* name;
    std::function<void(ShortcutStore&)> operation;
};

class NotifyingOperationTest : public ::testing::TestWithParam<NotifyingCase> {};

TEST_P(NotifyingOperationTest, NotifiesBeforeChanging) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    store.setQuery("before");
    // Created after the first setQuery, so the count starts with the operation under test.
    NotificationCounter counter(store);
    GetParam().operation(store);
    // A lower bound, because an operation made of several steps may notify more than once.
    EXPECT_GE(counter.count, 1);
}

// Several cases set a value the store already holds, such as the query "before", editing off or
// profile 0. They pin down that a setter notifies without first comparing old and new values.
INSTANTIATE_TEST_SUITE_P(
    Operations, NotifyingOperationTest,
    ::testing::Values(NotifyingCase{"SameQueryAgain", [](ShortcutStore& s) { s.setQuery("before"); }},
                      NotifyingCase{"SameEditing", [](ShortcutStore& s) { s.setEditing(false); }},
                      NotifyingCase{"SameProfile", [](ShortcutStore& s) { s.selectProfile(0); }},
                      NotifyingCase{"Category", [](ShortcutStore& s) { s.setCategory(std::nullopt); }},
                      NotifyingCase{"SaveError", [](ShortcutStore& s) { s.setSaveError(std::nullopt); }},
                      NotifyingCase{"Saved", [](ShortcutStore& s) { s.setSaved(s.saved()); }},
                      NotifyingCase{"Pending", [](ShortcutStore& s) { s.setPending(std::nullopt); }},
                      NotifyingCase{"BeginEditing", [](ShortcutStore& s) { s.beginEditing(); }},
                      NotifyingCase{"Rename", [](ShortcutStore& s) { s.renameActiveProfile("x"); }},
                      NotifyingCase{"Hide", [](ShortcutStore& s) { s.hideAllShortcuts(); }},
                      NotifyingCase{"Revert", [](ShortcutStore& s) { s.revertChanges(); }},
                      NotifyingCase{"LeaveEditing", [](ShortcutStore& s) { s.leaveEditing(); }},
                      NotifyingCase{"ResetAll", [](ShortcutStore& s) { s.resetAll(); }},
                      NotifyingCase{"Save",
                                    [](ShortcutStore& s) {
                                        // save() with nothing staged notifies nobody, so this case
                                        // opens edit mode first.
                                        s.beginEditing();
                                        s.save();
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreNotificationTest, SubscribersSeeTheOldValue) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    std::vector<std::string> seen;
    // The callback runs before the assignment: setQuery("a") records "" and setQuery("ab") records
    // "a", while "ab" itself is not recorded. The handle must be kept in a variable, since a
    // discarded one would unsubscribe at once.
    const Subscription subscription = store.subscribe([&] { seen.push_back(store.query()); });
    store.setQuery("a");
    store.setQuery("ab");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a"}));
}

TEST(StoreNotificationTest, ReadingAndNoOpsDoNotNotify) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    NotificationCounter counter(store);
    store.catalogue();
    store.filtered();
    store.displayedGroups();
    store.shortcutsInGroup("화면 캡처");
    store.profileName(0);
    store.isGroupVisible("화면 캡처");
    EXPECT_TRUE(store.save()) << "nothing staged";
    EXPECT_EQ(counter.count, 0);

    store.setShortcutVisible("copy", false);
    // Taken after the hide, which notifies by itself; the refused leaveEditing() must add nothing
    // to it.
    const int afterChange = counter.count;
    store.leaveEditing(); // unsaved changes: stays
    EXPECT_EQ(counter.count, afterChange);
}

TEST(StoreSubscriptionTest, DestroyingTheHandleUnsubscribes) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    int calls = 0;
    {
        const Subscription subscription = store.subscribe([&] { ++calls; });
        store.setQuery("a");
    }
    store.setQuery("b");
    EXPECT_EQ(calls, 1);
}

TEST(StoreSubscriptionTest, MovedAndResetHandles) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    int calls = 0;
    Subscription first = store.subscribe([&] { ++calls; });
    // The move hands over the one subscription instead of adding another, so "a" raises calls to
    // 1, not 2.
    Subscription moved = std::move(first);
    store.setQuery("a");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(moved.active());
    moved.reset();
    EXPECT_FALSE(moved.active());
    store.setQuery("b");
    EXPECT_EQ(calls, 1);

    // Assigning over a live handle ends its subscription.
    Subscription target = store.subscribe([&] { calls += 100; });
    // Had the replaced callback survived, the next change would bring calls to 102 instead of 2.
    target = store.subscribe([&] { ++calls; });
    store.setQuery("c");
    EXPECT_EQ(calls, 2);
}

TEST(StoreSubscriptionTest, UnsubscribingDuringDelivery) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    int selfCalls = 0;
    int otherCalls = 0;
    // Both handles exist before either subscription because the callback captures them by
    // reference.
    Subscription self;
    Subscription other;
    // The first subscriber ends its own subscription and the one after it.
    self = store.subscribe([&] {
        ++selfCalls;
        // Ends the subscription whose callback is still running, so delivery has to cope with its
        // list changing underneath it. The other subscriber is next in line and must be skipped
        // even in this delivery, which is why otherCalls stays 0.
        self.reset();
        other.reset();
    });
    other = store.subscribe([&] { ++otherCalls; });
    store.setQuery("a");
    store.setQuery("b");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);
}

TEST(StoreSubscriptionTest, SubscribingDuringDeliveryStartsWithTheNextChange) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    int lateCalls = 0;
    Subscription late;
    Subscription first = store.subscribe([&] {
        // Subscribes once; without the check, a later delivery would replace the late handle with
        // a new subscription.
        if (!late.active()) {
            late = store.subscribe([&] { ++lateCalls; });
        }
    });
    store.setQuery("a");
    EXPECT_EQ(lateCalls, 0);
    store.setQuery("b");
    EXPECT_EQ(lateCalls, 1);
}

TEST(StoreSubscriptionTest, HandleMayOutliveTheStore) {
    MemorySettingsStore settings;
    Subscription subscription;
    {
        ShortcutStore store(settings);
        subscription = store.subscribe([] {});
        EXPECT_TRUE(subscription.active());
    }
    EXPECT_FALSE(subscription.active());
    // With the store destroyed, reset() has nothing left to unsubscribe from and must return
    // without reaching for it.
    subscription.reset();
}

} // namespace
} // namespace marlume
