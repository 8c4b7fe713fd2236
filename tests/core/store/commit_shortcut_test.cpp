/*
 * Covers adding and editing a shortcut through commitShortcut, and at the end the staging of
 * preferences. The fields are cleaned, modifier words in the keys are converted and display names
 * are mapped to stored ones before anything is kept. A field left empty, a category that the
 * built-in group does not have, or an id that no longer exists refuses the commit and leaves the
 * store as it was. A successful commit is staged, turns edit mode on and returns the id; a new
 * shortcut is shown in the selected profile only, while an edit leaves visibility alone.
 */
#include "support/StoreFixture.h"

#include "bulk/BulkText.h"
#include "model/Catalog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace marlume {
namespace {

using test::StoreFixture;

struct CommitCase {
    const char* name;
    bool korean;
    // In the argument order of commitShortcut. Shortcut itself starts with id and category, so the
    // expected record further down lists the same fields in another order.
    std::string title, keys, category, collection;
    // Expected stored fields; an empty title means the commit is rejected.
    std::string storedTitle, storedKeys, storedCategory;
    std::optional<std::string> storedCollection;
};

class CommitNewShortcut : public StoreFixture, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitNewShortcut, StoresCleanedFieldsOrRejects) {
    const CommitCase& c = GetParam();
    setInterfaceLanguage(c.korean);
    store->selectProfile(2);
    // Taken after the language and profile are set, so that only effects of the commit can make a
    // difference.
    const auto before = snapshot();
    const auto id = store->commitShortcut(std::nullopt, c.title, c.keys, c.category, c.collection);
    // An empty stored title marks a row that must be refused; its other expected fields are not
    // looked at.
    if (c.storedTitle.empty()) {
        EXPECT_FALSE(id);
        EXPECT_EQ(snapshot(), before);
        return;
    }
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->starts_with("custom."));
    EXPECT_EQ(id->size(), std::string("custom.").size() + 36);
    ASSERT_EQ(customizations().size(), 1u);
    EXPECT_EQ(customizations().back(),
              (Shortcut{*id, c.storedCategory, c.storedTitle, c.storedKeys, "", c.storedCollection}));
    EXPECT_TRUE(store->editing());
    // Profile 2 was selected, so the new id has to be visible there and hidden in the other three.
    for (int profile = 0; profile < 4; ++profile) {
        EXPECT_EQ(visibleIn(profile, *id), profile == 2) << profile;
    }
}

// Modifier words are converted only when joined by plus signs, so "cmd shift 4" stays as typed.
// "Built-in" and "Screenshots" are display names and are stored as 기본 and 화면 캡처. When a whole
// group key arrives as the category, only its category part is used and the group argument wins,
// giving "Tools" in "Home". The \x1F escapes need no split literal, since W and T are not hex
// digits.
INSTANTIATE_TEST_SUITE_P(
    Editing, CommitNewShortcut,
    ::testing::Values(CommitCase{"trimmed_title_and_converted_keys", false, "  Open  ", "cmd+o", "Files",
                                 "Work", "Open", "⌘o", "Files", "Work"},
                      CommitCase{"words_without_plus_stay", false, "Grab", "cmd shift 4", "Files", "Work",
                                 "Grab", "cmd shift 4", "Files", "Work"},
                      CommitCase{"Built_in_with_English_category", false, "Grab", "cmd+shift+4",
                                 "Screenshots", "Built-in", "Grab", "⌘⇧4", "화면 캡처", "기본"},
                      CommitCase{"Built_in_with_stored_category", true, "Grab", "⌘4", "화면 캡처", "Built-in",
                                 "Grab", "⌘4", "화면 캡처", "기본"},
                      CommitCase{"Built_in_with_new_category", false, "Grab", "x", "Work", "Built-in", "", "",
                                 "", std::nullopt},
                      CommitCase{"Custom_is_the_custom_group", false, "A", "a", "Tools", "Custom", "A", "a",
                                 "Tools", "커스텀"},
                      CommitCase{"group_key_as_category", false, "A", "a", "\x1FWork\x1FTools", "Home", "A",
                                 "a", "Tools", "Home"},
                      CommitCase{"control_characters_cleaned", false, "A", "a", "Team\tA", " \u200bWork\n",
                                 "A", "a", "Team A", "Work"},
                      CommitCase{"empty_group", false, "A", "a", "Tools", " \t", "", "", "", std::nullopt},
                      CommitCase{"control_only_category", false, "A", "a", "\u200b\t", "Work", "", "", "",
                                 std::nullopt},
                      CommitCase{"empty_title", false, "  ", "a", "Tools", "Work", "", "", "", std::nullopt},
                      CommitCase{"empty_keys", false, "A", "\n", "Tools", "Work", "", "", "", std::nullopt},
                      CommitCase{"decomposed_text_is_composed", false, "e\u0301", "e\u0301", "e\u0301",
                                 "e\u0301", "\u00e9", "\u00e9", "\u00e9", "\u00e9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFixture, CommitKeepsAUserGroupCalledCustom) {
    BulkImportPreview preview;
    // Created through a preview because commitShortcut would store the name "Custom" as 커스텀 while
    // no such user group exists.
    preview.rows = {{"Custom", "Tools", "First", "f"}};
    ASSERT_TRUE(store->applyBulkImport(preview));
    // Now that a user group has this very name, it is taken literally; "Built-in" below is still
    // mapped to 기본.
    const std::string own = add("Mine", "m", "Tools", "Custom");
    EXPECT_EQ(customization(own)->collection, "Custom");
    const std::string builtIn = add("Grab", "g", "Screenshots", "Built-in");
    EXPECT_EQ(customization(builtIn)->collection, "기본");
}

TEST_F(StoreFixture, EditingAnUnchangedBuiltInKeepsItsStoredTitle) {
    // A copy, because the commit changes the catalogue that the pointer leads into.
    const Shortcut copy = *store->catalogue()->item("copy");
    const std::string english = displayTitle(copy);
    // If the shown and the stored title were equal, the check below could not tell which of them
    // was kept.
    ASSERT_NE(english, copy.title);
    const auto id =
        store->commitShortcut("copy", english, copy.keys, displayCategory(copy.category), "Built-in");
    ASSERT_EQ(id, "copy");
    const Shortcut* edited = customization("copy");
    ASSERT_NE(edited, nullptr);
    // The English title came back unchanged from the form, so the stored title is kept and the
    // translation does not replace it.
    EXPECT_EQ(edited->title, copy.title);
    EXPECT_EQ(edited->aliases, copy.aliases);
    EXPECT_EQ(edited->collection, "기본");
    // Listed at the built-in's position, and no profile gained it.
    const auto index = store->catalogue();
    const auto& items = index->items;
    const auto& builtIns = builtInShortcuts();
    for (std::size_t i = 0; i < builtIns.size(); ++i) {
        EXPECT_EQ(items[i].id, builtIns[i].id);
    }
    EXPECT_EQ(store->currentConfiguration().profiles, store->saved().profiles);
}

TEST_F(StoreFixture, EditingReplacesTheRecordAndMovesItToTheEnd) {
    const std::string a = add("A", "a", "Tools", "Work");
    const std::string b = add("B", "b", "Tools", "Work");
    // Hidden before the edit, so the last check would notice an edit that shows the shortcut again
    // as if it were new.
    store->setShortcutVisible(a, false);
    ASSERT_EQ(store->commitShortcut(a, "A2", "shift+a", "Tools", "Work"), a);
    ASSERT_EQ(customizations().size(), 2u);
    // The old record is removed and the new one appended, so B moves up to the front while A keeps
    // its id behind it.
    EXPECT_EQ(customizations()[0].id, b);
    EXPECT_EQ(customizations()[1], (Shortcut{a, "Tools", "A2", "⇧a", "", "Work"}));
    EXPECT_FALSE(visibleIn(0, a)); // editing does not touch visibility
}

TEST_F(StoreFixture, CommitWithAVanishedIdIsRejected) {
    const std::string a = add("A", "a", "Tools", "Work");
    store->deleteCustomShortcut(a);
    store->setSaveError("earlier failure");
    const auto before = snapshot();
    // A stale id must not quietly create a new shortcut. The second call does the same for an id
    // without the custom prefix that no built-in has.
    EXPECT_FALSE(store->commitShortcut(a, "A", "a", "Tools", "Work"));
    EXPECT_FALSE(store->commitShortcut("no.such.builtin", "A", "a", "Tools", "Work"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(StoreFixture, RejectedCommitDoesNotEnterEditModeOrNotify) {
    int notifications = 0;
    const auto subscription = store->subscribe([&] { ++notifications; });
    // "Work" is no category of the built-in group, which makes this commit fail after all fields
    // have passed the check for emptiness.
    EXPECT_FALSE(store->commitShortcut(std::nullopt, "A", "a", "Work", "Built-in"));
    EXPECT_FALSE(store->editing());
    // Not even an unchanged working copy may be left behind, since that would look like a started
    // edit.
    EXPECT_FALSE(store->pending());
    EXPECT_EQ(notifications, 0);
}

TEST_F(StoreFixture, UpdatePreferencesStagesClampedValues) {
    AppPreferences preferences;
    // Both numbers are outside their limits; the size of 40 comes back as 20 below.
    preferences.fontSize = 40;
    preferences.opacity = 0.1;
    preferences.showMenuBarIcon = false;
    store->updatePreferences(preferences);
    EXPECT_TRUE(store->editing());
    EXPECT_TRUE(store->configurationIsDirty());
    EXPECT_EQ(store->currentConfiguration().preferences, preferences.clamped());
    EXPECT_EQ(store->currentPreferences().fontSize, 20);
    // Nothing is written yet, so the saved configuration still has no preferences at all.
    EXPECT_FALSE(store->saved().preferences);
}

} // namespace
} // namespace marlume
