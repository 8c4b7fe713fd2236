/*
 * Checks how staged edits move to the settings, and what remains staged when they cannot. A table
 * test puts a store into one of four editing states, applies one event and compares the resulting
 * state; the fixture tests then look at the written document, normalization, reset, failed writes
 * and recovery of unreadable text. Edits go to a pending copy, save() writes it and makes it the
 * saved configuration, and revertChanges() drops it. Building a second ShortcutStore over the same
 * settings stands for the next run of the program.
 */
#include "support/LanguageScope.h"
#include "support/StoreDocuments.h"
#include "support/UserShortcut.h"

#include "model/Language.h"
#include "store/ConfigurationPersistence.h"

#include <gtest/gtest.h>

namespace marlume {
namespace {

using test::userShortcut;

// The test's own summary of the store, worked out by stateOf() from several getters. ResetStaged
// is kept apart from EditingChanged because a save from there also switches to the first profile.
enum class State { Browsing, EditingClean, EditingChanged, ResetStaged };

std::ostream& operator<<(std::ostream& out, State state) {
    // Indexed by the enumerator's value, so the order must match State.
    constexpr const char* names[] = {"Browsing", "EditingClean", "EditingChanged", "ResetStaged"};
    return out << names[static_cast<int>(state)];
}

// Also checks that the getters agree with one another, so a store with contradictory flags fails
// even if the returned state is the expected one. A staged reset is tested first, because it has a
// pending copy too and would otherwise be reported as EditingChanged.
State stateOf(const ShortcutStore& store) {
    if (store.resetPending()) {
        EXPECT_TRUE(store.editing());
        EXPECT_TRUE(store.hasUnsavedChanges());
        return State::ResetStaged;
    }
    if (!store.pending()) {
        EXPECT_FALSE(store.editing());
        EXPECT_FALSE(store.hasUnsavedChanges());
        return State::Browsing;
    }
    EXPECT_TRUE(store.editing());
    // No desktop login setting is attached in these tests, so a difference between the two
    // configurations is the sole source of unsaved changes.
    EXPECT_EQ(store.hasUnsavedChanges(), *store.pending() != store.saved());
    return store.hasUnsavedChanges() ? State::EditingChanged : State::EditingClean;
}

// Brings a fresh store into the wanted state and confirms it got there. The return type has to be
// void because ASSERT_EQ returns from the function on failure.
void enter(ShortcutStore& store, State state) {
    switch (state) {
    case State::Browsing:
        break;
    case State::EditingClean:
        store.beginEditing();
        break;
    case State::EditingChanged:
        // A rename, where the Change event hides a shortcut, so ChangeBack has to undo a different
        // kind of edit from EditingChanged.
        store.renameActiveProfile("Work");
        break;
    case State::ResetStaged:
        store.renameActiveProfile("Work");
        store.resetAll();
        break;
    }
    ASSERT_EQ(stateOf(store), state);
}

enum class Event { BeginEditing, Change, ChangeBack, ResetAll, Save, FailedSave, Revert, LeaveEditing };

struct TransitionCase {
    State from;
    Event event;
    State to;
};

class StoreTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(StoreTransitionTest, FollowsTheStateTable) {
    const auto& c = GetParam();
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    enter(store, c.from);
    switch (c.event) {
    case Event::BeginEditing:
        store.beginEditing();
        break;
    case Event::Change:
        store.setShortcutVisible("copy", false);
        break;
    case Event::ChangeBack:
        store.setShortcutVisible("copy", false);
        store.setShortcutVisible("copy", true);
        store.renameActiveProfile("");
        // Renaming to "" still leaves a list of empty names, which differs from having no list.
        // Copying the saved names back makes the staged copy equal to the saved one again, also
        // when it held "Work" before.
        store.updatePending([&store](ShortcutConfiguration& configuration) {
            configuration.profileNames = store.saved().profileNames;
        });
        break;
    case Event::ResetAll:
        store.resetAll();
        break;
    case Event::Save:
        EXPECT_TRUE(store.save());
        break;
    case Event::FailedSave: {
        // Decides what to expect: with nothing staged, save() has nothing to write and succeeds
        // even though writes fail. With a pending copy it must return false, set the message and
        // leave that copy as it was.
        const auto pending = store.pending();
        settings.setFailWrites(true);
        EXPECT_EQ(store.save(), !pending.has_value());
        EXPECT_EQ(store.saveError().has_value(), pending.has_value());
        EXPECT_EQ(store.pending(), pending);
        break;
    }
    case Event::Revert:
        store.revertChanges();
        break;
    case Event::LeaveEditing:
        store.leaveEditing();
        break;
    }
    EXPECT_EQ(stateOf(store), c.to);
}

using enum State;
using enum Event;

// Three rules show in the rows: a successful save of staged edits stays in edit mode, LeaveEditing
// works from EditingClean but not with unsaved changes, and Revert leads to Browsing from each of
// the editing states. The rows use enumerators of both enums unqualified, so no name may occur in
// both.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreTransitionTest,
    ::testing::Values(
        TransitionCase{Browsing, BeginEditing, EditingClean},
        TransitionCase{Browsing, Change, EditingChanged}, TransitionCase{Browsing, ChangeBack, EditingClean},
        TransitionCase{EditingClean, Change, EditingChanged},
        TransitionCase{EditingChanged, ChangeBack, EditingClean},
        TransitionCase{EditingChanged, BeginEditing, EditingChanged},
        TransitionCase{Browsing, ResetAll, ResetStaged}, TransitionCase{EditingClean, ResetAll, ResetStaged},
        TransitionCase{EditingChanged, ResetAll, ResetStaged}, TransitionCase{Browsing, Save, Browsing},
        TransitionCase{EditingChanged, Save, EditingClean}, TransitionCase{ResetStaged, Save, EditingClean},
        TransitionCase{EditingChanged, FailedSave, EditingChanged},
        TransitionCase{ResetStaged, FailedSave, ResetStaged}, TransitionCase{Browsing, FailedSave, Browsing},
        TransitionCase{EditingClean, Revert, Browsing}, TransitionCase{EditingChanged, Revert, Browsing},
        TransitionCase{ResetStaged, Revert, Browsing}, TransitionCase{EditingClean, LeaveEditing, Browsing},
        TransitionCase{EditingChanged, LeaveEditing, EditingChanged},
        TransitionCase{ResetStaged, LeaveEditing, ResetStaged}));

class StoreSaveTest : public ::testing::Test {
protected:
    // Here false means English. The expected messages and default profile names depend on the
    // language.
    test::LanguageScope english{false};
    MemorySettingsStore settings;
};

TEST_F(StoreSaveTest, SaveWithNothingStagedWritesNothing) {
    ShortcutStore store(settings);
    // Counted after construction, so a write made while loading would not distort the comparison.
    const int writes = settings.writeCount();
    EXPECT_TRUE(store.save());
    EXPECT_EQ(settings.writeCount(), writes);
}

TEST_F(StoreSaveTest, SavedConfigurationLoadsInTheNextRun) {
    {
        ShortcutStore store(settings);
        store.selectProfile(2);
        store.setShortcutVisible("copy", true);
        store.updatePending([](ShortcutConfiguration& configuration) {
            configuration.customizations.push_back(
                userShortcut({.title = "Open", .category = "Files", .collection = "Work", .id = "custom.A"}));
            // Adding the shortcut to the customizations does not show it; its id must also be in a
            // profile's set.
            configuration.profiles[2].insert("custom.A");
            AppPreferences preferences;
            preferences.fontSize = 16;
            configuration.preferences = preferences;
        });
        ASSERT_TRUE(store.save());
        EXPECT_TRUE(store.editing());
        EXPECT_FALSE(store.hasUnsavedChanges());
    }
    // The first store is gone by now, so whatever this one knows came from the settings. The
    // collection name "Work" was not listed by the test but collected from the shortcut, and edit
    // mode does not carry over.
    ShortcutStore next(settings);
    EXPECT_EQ(next.activeProfile(), 2);
    EXPECT_EQ(next.saved().profiles[2], (std::set<std::string>{"copy", "custom.A"}));
    EXPECT_EQ(next.saved().customizations.size(), 1u);
    EXPECT_EQ(next.saved().collectionNames, std::vector<std::string>{"Work"});
    EXPECT_EQ(next.currentPreferences().fontSize, 16);
    EXPECT_FALSE(next.editing());
}

TEST_F(StoreSaveTest, SaveNormalizesAndTheStagedCopyShowsIt) {
    ShortcutStore store(settings);
    store.selectProfile(1);
    store.renameActiveProfile("Home\t  ");
    // Until the save, the name stays as typed, trailing tab and spaces included. The save then
    // trims it in the pending copy as well; a copy left untrimmed would differ from the saved
    // configuration and look like an unsaved change.
    EXPECT_EQ(store.pending()->profileNames->at(1), "Home\t  ");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.pending()->profileNames->at(1), "Home");
    EXPECT_EQ(store.saved().profileNames->at(1), "Home");
    EXPECT_EQ(test::storedDocument(settings)["profileNames"][1], "Home");
}

TEST_F(StoreSaveTest, SaveAfterResetAllWritesTheDefaultsAndActivatesProfileOne) {
    ShortcutConfiguration configuration = defaultConfiguration();
    configuration.customizations = {
        userShortcut({.title = "Open", .category = "Files", .collection = "Work", .id = "custom.A"})};
    // Stored before the store is built, so that the document holds something the reset really has
    // to remove.
    test::storeDocument(settings, configuration);
    ShortcutStore store(settings);
    store.selectProfile(3);
    store.resetAll();
    EXPECT_EQ(settings.integer(activeProfileKey), 3) << "a reset is only staged";
    EXPECT_EQ(store.activeProfile(), 3);

    // The stored profile number moves from 3 to 0 here and not in resetAll(). The document is
    // compared with the normalized defaults because saving normalizes.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(decodeDocument(settings.data(configurationKey).value()),
              normalizedConfiguration(defaultConfiguration()));
    EXPECT_EQ(store.activeProfile(), 0);
    EXPECT_EQ(settings.integer(activeProfileKey), 0);
    EXPECT_FALSE(store.resetPending());
    EXPECT_TRUE(store.editing());
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST_F(StoreSaveTest, RevertAfterResetAllNeverTouchesTheSettings) {
    ShortcutStore store(settings);
    store.renameActiveProfile("Work");
    // A copy, so that later work in the store cannot alter the value to compare with.
    const ShortcutConfiguration saved = store.saved();
    const int writes = settings.writeCount();
    store.setQuery("copy");
    store.resetAll();
    EXPECT_EQ(store.query(), "");
    EXPECT_EQ(store.pending()->profiles, defaultConfiguration().profiles);
    store.revertChanges();
    EXPECT_FALSE(store.resetPending());
    EXPECT_EQ(store.currentConfiguration(), saved);
    EXPECT_EQ(settings.writeCount(), writes);
}

TEST_F(StoreSaveTest, LeaveEditingAfterSaveReturnsToBrowsing) {
    ShortcutStore store(settings);
    store.setShortcutVisible("copy", false);
    ASSERT_TRUE(store.save());
    store.setShortcutVisible("paste", false);
    store.leaveEditing();
    EXPECT_TRUE(store.editing()) << "unsaved change";
    // The saved configuration now lacks "copy", so showing "paste" again makes the pending copy
    // equal to it and leaving becomes possible.
    store.setShortcutVisible("paste", true);
    // Set after the last edit, because an edit would clear the message.
    store.setSaveError("kept");
    store.leaveEditing();
    EXPECT_FALSE(store.editing());
    EXPECT_FALSE(store.pending().has_value());
    EXPECT_EQ(store.saveError(), "kept") << "leaving edit mode keeps the message";
    EXPECT_EQ(store.currentConfiguration().profiles[0].count("copy"), 0u);
}

TEST_F(StoreSaveTest, FailedWriteKeepsEverythingStagedAndShowsTheMessage) {
    for (const bool korean : {false, true}) {
        setInterfaceLanguage(korean);
        // Settings of its own for each language, since the retry at the end of the first pass
        // writes a document.
        MemorySettingsStore failing;
        ShortcutStore store(failing);
        // Optional, so the later comparison also holds where no document had been written yet.
        const std::optional<std::string> before = failing.data(configurationKey);
        store.renameActiveProfile("Work");
        store.resetAll();
        const auto pending = store.pending();
        failing.setFailWrites(true);

        EXPECT_FALSE(store.save());
        EXPECT_EQ(store.saveError(), korean ? "저장하지 못했어요. 다시 시도해 주세요."
                                            : "Couldn\u2019t save your changes. Please try again.");
        EXPECT_EQ(store.pending(), pending);
        EXPECT_TRUE(store.editing());
        EXPECT_TRUE(store.resetPending());
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(failing.data(configurationKey), before);

        // The next change clears the message; a retry that can write succeeds.
        store.setShortcutVisible("copy", false);
        EXPECT_FALSE(store.saveError().has_value());
        failing.setFailWrites(false);
        EXPECT_TRUE(store.save());
        EXPECT_EQ(store.activeProfile(), 0);
    }
}

TEST_F(StoreSaveTest, FirstSaveOverAnUnreadableDocumentPreservesIt) {
    // Must come before the constructor, which reads the document. Text that cannot be parsed gives
    // the defaults and is left in place until a save replaces it.
    settings.setData(configurationKey, "{not json");
    ShortcutStore store(settings);
    EXPECT_EQ(store.saved(), normalizedConfiguration(defaultConfiguration()));
    EXPECT_EQ(settings.data(configurationKey), "{not json");

    store.setShortcutVisible("copy", false);
    ASSERT_TRUE(store.save());
    // The first save moves the unreadable text to the recovery key. The second replaces a readable
    // document and must not put that one over the recovered text.
    EXPECT_EQ(settings.data(recoveryKey), "{not json");
    store.setShortcutVisible("copy", true);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(settings.data(recoveryKey), "{not json");
    EXPECT_EQ(ShortcutStore(settings).saved().profiles[0], test::builtInIds());
}

TEST_F(StoreSaveTest, DocumentDamagedAfterLoadingIsStillPreserved) {
    ShortcutStore store(settings);
    store.setShortcutVisible("copy", false);
    ASSERT_TRUE(store.save());
    // Something else replaces the document the store wrote.
    settings.setData(configurationKey, "damaged");
    store.setShortcutVisible("copy", true);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(settings.data(recoveryKey), "damaged");
}

} // namespace
} // namespace marlume
