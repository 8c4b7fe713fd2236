// Start at login: staged in the store like any setting, applied through the desktop on Save.
#include "support/LanguageScope.h"
#include "support/StoreDocuments.h"

#include "model/Language.h"
#include "store/LoginStartup.h"

#include <gtest/gtest.h>

#include <vector>

namespace marlume {
namespace {

// The desktop's side, in memory; failure makes every change fail with that reason.
class FakeLoginStartup : public LoginStartup {
public:
    bool on = false;
    std::optional<std::string> failure;
    // Records each request, failed ones included, so an empty list proves the desktop was not
    // asked at all.
    std::vector<bool> turns;

    bool isOn() const override { return on; }
    // Returns the reason for a failure, or nullopt on success. A failed request leaves the state
    // as it was.
    std::optional<std::string> turn(bool wanted) override {
        turns.push_back(wanted);
        if (failure) {
            return failure;
        }
        on = wanted;
        return std::nullopt;
    }
};

class StartAtLoginTest : public ::testing::Test {
protected:
    // The store gets a plain pointer and uses it in later calls. The desktop and settings members
    // are declared before the store, so they are built first and destroyed last; keep that order.
    void SetUp() override { store.setLoginStartup(&desktop); }

    test::LanguageScope english{false};
    MemorySettingsStore settings;
    FakeLoginStartup desktop;
    ShortcutStore store{settings};
};

struct StagingCase {
    bool desktopOn;
    std::vector<bool> toggles;
    // Empty when the last toggle matches what the desktop already has.
    std::optional<bool> staged;
};

class StartAtLoginStagingTest : public StartAtLoginTest, public ::testing::WithParamInterface<StagingCase> {};

TEST_P(StartAtLoginStagingTest, StagesOnlyADifferenceFromTheDesktop) {
    const StagingCase& c = GetParam();
    // Changed after SetUp() has connected the desktop, so startsAtLogin() must ask it and not
    // repeat an earlier answer.
    desktop.on = c.desktopOn;
    EXPECT_EQ(store.startsAtLogin(), c.desktopOn);
    for (const bool on : c.toggles) {
        store.stageStartAtLogin(on);
    }
    // Holds even when the toggles cancel out: staging opens edit mode whether or not a difference
    // remains.
    EXPECT_TRUE(store.editing());
    EXPECT_EQ(store.stagedStartAtLogin(), c.staged);
    EXPECT_EQ(store.hasUnsavedChanges(), c.staged.has_value());
    EXPECT_EQ(store.startsAtLogin(), c.toggles.back());
    EXPECT_FALSE(store.configurationIsDirty()) << "never part of the configuration document";
    EXPECT_TRUE(desktop.turns.empty()) << "only Save changes the desktop";
}

// In the row {false, {true, false}}, the first toggle stages true and the second equals the
// desktop's false, so the staged value is dropped and nothing is unsaved.
INSTANTIATE_TEST_SUITE_P(Table, StartAtLoginStagingTest,
                         ::testing::Values(StagingCase{false, {true}, true},
                                           StagingCase{true, {false}, false},
                                           StagingCase{false, {false}, std::nullopt},
                                           StagingCase{true, {true}, std::nullopt},
                                           StagingCase{false, {true, false}, std::nullopt},
                                           StagingCase{true, {false, true}, std::nullopt}));

TEST_F(StartAtLoginTest, SaveAppliesTheStagedChangeOnce) {
    store.stageStartAtLogin(true);
    // Stages a configuration change as well, so one save has to deliver both parts.
    store.setShortcutVisible("copy", false);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(desktop.turns, std::vector<bool>{true});
    EXPECT_TRUE(desktop.on);
    EXPECT_FALSE(store.stagedStartAtLogin().has_value());
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.startsAtLogin());
    EXPECT_EQ(store.saved().profiles[0].count("copy"), 0u);

    // A later save with nothing staged leaves the desktop alone.
    store.setShortcutVisible("paste", false);
    ASSERT_TRUE(store.save());
    // Still the one request from the first save.
    EXPECT_EQ(desktop.turns.size(), 1u);
}

TEST_F(StartAtLoginTest, RevertDropsTheStagedChangeWithoutTouchingTheDesktop) {
    desktop.on = true;
    store.stageStartAtLogin(false);
    store.leaveEditing();
    EXPECT_TRUE(store.editing()) << "Done waits for Save or Revert";
    store.revertChanges();
    EXPECT_FALSE(store.editing());
    EXPECT_FALSE(store.stagedStartAtLogin().has_value());
    EXPECT_FALSE(store.hasUnsavedChanges());
    // With the staged false gone, the answer comes from the desktop again, which is still on.
    EXPECT_TRUE(store.startsAtLogin());
    EXPECT_TRUE(desktop.turns.empty());
}

TEST_F(StartAtLoginTest, FailedChangeSavesTheRestAndStaysStagedWithTheReason) {
    for (const bool korean : {false, true}) {
        setInterfaceLanguage(korean);
        desktop.failure = "Permission denied";
        store.stageStartAtLogin(true);
        store.setShortcutVisible("copy", false);

        // The document is written before the desktop is asked, so the hidden shortcut is saved
        // although save() returns false. What stays unsaved is the login choice alone.
        EXPECT_FALSE(store.save());
        EXPECT_EQ(store.saveError(), korean ? "로그인할 때 시작을 바꾸지 못했어요: Permission denied"
                                            : "Couldn\u2019t change Start at login: Permission denied");
        EXPECT_EQ(store.stagedStartAtLogin(), true);
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_FALSE(store.configurationIsDirty()) << "the configuration itself was saved";
        // A second store over the same settings shows that the change reached them, not just this
        // store's memory.
        EXPECT_EQ(ShortcutStore(settings).saved().profiles[0].count("copy"), 0u);
        EXPECT_FALSE(desktop.on);

        // Once the desktop accepts it, the same Save applies it and clears the message.
        desktop.failure.reset();
        EXPECT_TRUE(store.save());
        EXPECT_FALSE(store.saveError().has_value());
        EXPECT_TRUE(desktop.on);
        EXPECT_FALSE(store.hasUnsavedChanges());

        // Prepares the next language: edit mode ends, and with the desktop off again, staging true
        // is once more a real difference.
        store.revertChanges();
        desktop.on = false;
        desktop.turns.clear();
    }
}

TEST_F(StartAtLoginTest, FailedDocumentWriteLeavesTheDesktopAlone) {
    store.stageStartAtLogin(true);
    settings.setFailWrites(true);
    // A failed document write ends the save before the desktop's turn, so both parts stay staged
    // and the general message appears instead of the login one.
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(desktop.turns.empty());
    EXPECT_EQ(store.stagedStartAtLogin(), true);
    EXPECT_EQ(store.saveError(), saveErrorMessage());
}

TEST_F(StartAtLoginTest, StagingNotifiesAndClearsAnOldSaveError) {
    store.beginEditing();
    // Set after beginEditing(), so that the clearing can be credited to the staging and not to
    // entering edit mode.
    store.setSaveError("old");
    test::NotificationCounter counter(store);
    store.stageStartAtLogin(true);
    EXPECT_GT(counter.count, 0);
    EXPECT_FALSE(store.saveError().has_value());
}

TEST(StartAtLoginWithoutDesktopTest, NothingToStage) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    // Without a desktop the request is ignored completely and does not even open edit mode, unlike
    // staging a value the desktop already has.
    store.stageStartAtLogin(true);
    EXPECT_FALSE(store.startsAtLogin());
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_FALSE(store.editing());
}

} // namespace
} // namespace marlume
