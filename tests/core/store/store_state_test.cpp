/*
 * Checks the store's state as a view would read it: the loaded configuration, catalogue, filtered
 * rows, active profile, names and visibility. Most tests change one input, through a direct setter
 * or an edit of the pending copy, and then read the values that depend on it, so a stale cached
 * result shows up as a wrong count or set. Reads follow the pending copy while there is one,
 * otherwise the saved configuration. The profile choice is the exception to staging: it goes to
 * the settings at once.
 */
#include "support/LanguageScope.h"
#include "support/StoreDocuments.h"
#include "support/UserShortcut.h"

#include "model/Language.h"

#include <gtest/gtest.h>

#include <numeric>

namespace marlume {
namespace {

using test::NotificationCounter;
using test::userShortcut;

class StoreStateTest : public ::testing::Test {
protected:
    test::LanguageScope english{false};

    // Stages a user shortcut and shows it in the first profile. As it goes through
    // updatePending(), it also opens edit mode and clears an old save error.
    void addUserShortcut(ShortcutStore& store, const std::string& id, const std::string& category,
                         std::optional<std::string> collection = std::nullopt) {
        store.updatePending([&](ShortcutConfiguration& configuration) {
            configuration.customizations.push_back(
                userShortcut({.title = "T " + id, .category = category, .collection = collection, .id = id}));
            configuration.profiles[0].insert(id);
        });
    }

    MemorySettingsStore settings;
};

TEST_F(StoreStateTest, StartsBrowsingOverTheLoadedConfiguration) {
    // Must come before the constructor, which reads the stored profile number.
    settings.setInteger(activeProfileKey, 2);
    ShortcutStore store(settings);
    EXPECT_EQ(store.saved(), normalizedConfiguration(defaultConfiguration()));
    EXPECT_FALSE(store.pending().has_value());
    EXPECT_FALSE(store.editing());
    EXPECT_EQ(store.activeProfile(), 2);
    EXPECT_EQ(store.query(), "");
    EXPECT_FALSE(store.category().has_value());
    EXPECT_FALSE(store.saveError().has_value());
    EXPECT_FALSE(store.hasUnsavedChanges());
}

// Which changes keep the catalogue index object, which replace it.
struct CatalogueCase {
    const char* name;
    std::function<void(ShortcutStore&)> change;
    // False for changes to the shortcuts or collection names, from which the index is built;
    // profiles, preferences and filters are not part of it.
    bool keepsCatalogue;
};

class CatalogueInvalidationTest : public StoreStateTest,
                                  public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueInvalidationTest, RebuildsOnlyAfterCustomizationChanges) {
    ShortcutStore store(settings);
    // Edit mode is opened beforehand, so entering it cannot be what replaces the index.
    store.beginEditing();
    // Kept alive through the comparison below, which is by identity: a rebuilt index cannot take
    // over the address of one still in use.
    const auto before = store.catalogue();
    const std::vector<Shortcut> itemsBefore = before->items;
    GetParam().change(store);
    EXPECT_EQ(store.catalogue() == before, GetParam().keepsCatalogue);
    // A snapshot taken earlier stays valid and unchanged.
    EXPECT_EQ(before->items, itemsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CatalogueInvalidationTest,
    ::testing::Values(
        CatalogueCase{"HideShortcut", [](ShortcutStore& s) { s.setShortcutVisible("copy", false); }, true},
        CatalogueCase{"HideAll", [](ShortcutStore& s) { s.hideAllShortcuts(); }, true},
        CatalogueCase{"SelectProfile", [](ShortcutStore& s) { s.selectProfile(2); }, true},
        CatalogueCase{"RenameProfile", [](ShortcutStore& s) { s.renameActiveProfile("Work"); }, true},
        CatalogueCase{"Query", [](ShortcutStore& s) { s.setQuery("copy"); }, true},
        CatalogueCase{"LeaveEditing", [](ShortcutStore& s) { s.setEditing(false); }, true},
        CatalogueCase{"Preferences",
                      [](ShortcutStore& s) {
                          s.updatePending([](ShortcutConfiguration& c) { c.preferences = AppPreferences{}; });
                      },
                      true},
        CatalogueCase{"AddShortcut",
                      [](ShortcutStore& s) {
                          s.updatePending([](ShortcutConfiguration& c) {
                              c.customizations.push_back(
                                  userShortcut({.title = "A", .category = "Tools", .id = "custom.A"}));
                          });
                      },
                      false},
        CatalogueCase{"CollectionNames",
                      [](ShortcutStore& s) {
                          // The lambda is called on the spot and passes a finished configuration
                          // to setPending(). Listing a collection without any shortcut is enough
                          // to require a new index.
                          s.setPending([&s] {
                              ShortcutConfiguration c = s.currentConfiguration();
                              c.collectionNames = std::vector<std::string>{"Empty"};
                              return c;
                          }());
                      },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreStateTest, SnapshotSurvivesTheStoreDroppingIt) {
    ShortcutStore store(settings);
    const auto snapshot = store.catalogue();
    addUserShortcut(store, "custom.A", "Tools");
    // By now the store has built another index for the added shortcut and reverted that too. The
    // snapshot still lists just the built-in shortcuts, and its search documents must be available
    // without the store's help.
    store.revertChanges();
    EXPECT_EQ(snapshot->items.size(), builtInShortcuts().size());
    EXPECT_FALSE(snapshot->searchDocuments().empty());
}

TEST_F(StoreStateTest, FilterFollowsEveryInput) {
    ShortcutStore store(settings);
    // Reads the group in two ways, through the filter result and through the store's own lookup,
    // and requires both to agree before giving the number.
    const auto count = [&store] {
        EXPECT_EQ(store.filtered().rowsIn("복사·붙여넣기").size(),
                  store.shortcutsInGroup("복사·붙여넣기").size());
        return store.shortcutsInGroup("복사·붙여넣기").size();
    };
    EXPECT_EQ(count(), 5u);
    // Hiding one of the five shortcuts opens edit mode, where hidden ones remain listed, so the
    // count drops to 4 only after edit mode is off.
    store.setShortcutVisible("copy", false);
    EXPECT_EQ(store.editing(), true);
    EXPECT_EQ(count(), 5u) << "edit mode lists hidden shortcuts";
    store.setEditing(false);
    EXPECT_EQ(count(), 4u);
    store.setQuery("paste");
    EXPECT_EQ(count(), 4u) << "the English category name matches the whole group";
    // Selecting a profile clears the query; the second profile starts with nothing visible, hence
    // 0.
    store.selectProfile(1);
    EXPECT_EQ(store.query(), "");
    EXPECT_EQ(count(), 0u);
    store.selectProfile(0);
    // Puts the saved visibility back by replacing the whole pending copy. No visibility method is
    // called, so the filter has to notice the difference by itself to get from 4 to 5.
    store.setPending(store.saved());
    EXPECT_EQ(count(), 5u) << "profiles changed back by change detection";
}

TEST_F(StoreStateTest, ViewReadsFollowTheActiveProfileAndTheFilter) {
    ShortcutStore store(settings);
    EXPECT_EQ(store.visibleIds(), test::builtInIds());
    std::vector<std::size_t> counts = store.displayedRowCounts();
    // The counts run parallel to displayedGroups(): entry i belongs to group i, so the two sizes
    // must match before anything is read by index.
    ASSERT_EQ(counts.size(), store.displayedGroups().size());
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::size_t{0}), builtInShortcuts().size());

    store.setQuery("paste");
    counts = store.displayedRowCounts();
    ASSERT_EQ(counts.size(), store.displayedGroups().size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], store.shortcutsInGroup(store.displayedGroups()[i]).size());

    store.beginEditing();
    // Set after beginEditing(), which would clear it.
    store.setCategory("복사·붙여넣기");
    EXPECT_EQ(store.displayedRowCounts(), std::vector<std::size_t>{5}) << "only the filtered category";

    store.selectProfile(1);
    EXPECT_TRUE(store.visibleIds().empty());
    store.setShortcutVisible("copy", true);
    EXPECT_EQ(store.visibleIds(), std::set<std::string>{"copy"});
    store.setPending([&] {
        ShortcutConfiguration shorter = *store.pending();
        // Leaves one profile while the second is active. visibleIds() must check the range and
        // answer with an empty set instead of reading past the end.
        shorter.profiles.resize(1);
        return shorter;
    }());
    EXPECT_TRUE(store.visibleIds().empty()) << "a staged configuration without the active profile";
}

TEST_F(StoreStateTest, MenuBarIconShowsUnlessTurnedOff) {
    ShortcutStore store(settings);
    EXPECT_TRUE(store.showsMenuBarIcon()) << "never set";
    for (const bool shown : {false, true}) {
        // Starts from the current preferences so that changing one field keeps the others.
        AppPreferences preferences = store.currentPreferences();
        preferences.showMenuBarIcon = shown;
        store.updatePreferences(preferences);
        EXPECT_EQ(store.showsMenuBarIcon(), shown);
    }
}

TEST_F(StoreStateTest, DirtyFlagComparesTheWholeConfiguration) {
    ShortcutStore store(settings);
    store.setShortcutVisible("copy", false);
    EXPECT_TRUE(store.configurationIsDirty());
    // Showing the shortcut again makes the copies equal, so the dirty state is the result of a
    // comparison and not a mark left by an edit. The pending copy itself remains.
    store.setShortcutVisible("copy", true);
    EXPECT_FALSE(store.configurationIsDirty());
    EXPECT_TRUE(store.pending().has_value());

    store.renameActiveProfile("Work");
    EXPECT_TRUE(store.configurationIsDirty());
    store.renameActiveProfile("");
    EXPECT_TRUE(store.configurationIsDirty()) << "an empty name list differs from no list";
}

TEST_F(StoreStateTest, UpdatePendingEntersEditingAndMaintainsDerivedState) {
    ShortcutStore store(settings);
    // Set in advance so that clearing it by the next edit can be seen.
    store.setSaveError("old failure");
    addUserShortcut(store, "custom.A", "Mail", "Work");
    EXPECT_TRUE(store.editing());
    EXPECT_FALSE(store.saveError().has_value());
    EXPECT_EQ(store.pending()->collectionNames, std::vector<std::string>{"Work"});

    // The filter holds a group key made of collection and category. A preferences edit leaves it
    // alone, while removing the last shortcut of the group takes the group away and the filter
    // with it.
    const std::string key = groupKey("Work", "Mail");
    store.setCategory(key);
    store.updatePending([](ShortcutConfiguration& c) { c.preferences = AppPreferences{}; });
    EXPECT_EQ(store.category(), key);
    store.updatePending([](ShortcutConfiguration& c) { c.customizations.clear(); });
    EXPECT_FALSE(store.category().has_value()) << "the filtered group is gone";
    // The list of names is now empty but present, which is different from having no list.
    EXPECT_EQ(store.pending()->collectionNames, std::vector<std::string>{});
}

TEST_F(StoreStateTest, BeginEditingStagesACopyAndClearsTheFilters) {
    ShortcutStore store(settings);
    // Both filters are set first, to show that entering edit mode clears them.
    store.setQuery("copy");
    store.setCategory("화면 캡처");
    store.beginEditing();
    EXPECT_EQ(store.pending(), store.saved());
    EXPECT_TRUE(store.editing());
    EXPECT_EQ(store.query(), "");
    EXPECT_FALSE(store.category().has_value());
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST_F(StoreStateTest, ActiveProfileIsWrittenAtOnceAndRejectsOutOfRange) {
    ShortcutStore store(settings);
    store.selectProfile(2);
    EXPECT_EQ(settings.integer(activeProfileKey), 2);
    // The valid numbers are 0 to 3: 4 is the first one past the end, 7 lies further out and -1
    // below.
    for (int bad : {7, -1, 4}) {
        store.setQuery("copy");
        store.setCategory("화면 캡처");
        // Puts a foreign value into the settings, so that finding 2 there afterwards proves a new
        // write. Even a refused choice writes the kept profile and clears the filters.
        settings.setInteger(activeProfileKey, 99);
        store.selectProfile(bad);
        EXPECT_EQ(store.activeProfile(), 2);
        EXPECT_EQ(settings.integer(activeProfileKey), 2) << "the kept value is written again";
        EXPECT_EQ(store.query(), "");
        EXPECT_FALSE(store.category().has_value());
    }
    EXPECT_FALSE(store.pending().has_value()) << "the profile choice is never staged";
}

TEST_F(StoreStateTest, ActiveProfileWriteFailureChangesNothingElse) {
    ShortcutStore store(settings);
    // Failing from here on, so the choice cannot be stored; it must still take effect in memory.
    settings.setFailWrites(true);
    store.selectProfile(3);
    EXPECT_EQ(store.activeProfile(), 3);
}

TEST_F(StoreStateTest, ProfileNames) {
    ShortcutStore store(settings);
    EXPECT_EQ(store.profileName(0), "Profile 1");
    EXPECT_EQ(store.profileName(3), "Profile 4");
    setInterfaceLanguage(true);
    EXPECT_EQ(store.profileName(1), "프로필 2");
    setInterfaceLanguage(false);

    store.updatePending([](ShortcutConfiguration& c) {
        // One rule per entry: spaces around a name are trimmed, the Korean default label of that
        // very position falls back to the default in the current language, a blank name does the
        // same, and "Profile 2" in fourth place is kept as typed.
        c.profileNames = std::vector<std::string>{"  Work ", "프로필 2", "   ", "Profile 2"};
    });
    EXPECT_EQ(store.profileName(0), "Work");
    EXPECT_EQ(store.profileName(1), "Profile 2") << "the Korean default label counts as no name";
    EXPECT_EQ(store.profileName(2), "Profile 3");
    EXPECT_EQ(store.profileName(3), "Profile 2") << "an English label is a name like any other";

    // The text for editing is the staged one with its spaces, unlike profileName(). For the second
    // profile it is empty, because a default label counts as no name.
    EXPECT_EQ(store.editableProfileName(), "  Work ");
    store.selectProfile(1);
    EXPECT_EQ(store.editableProfileName(), "");
}

TEST_F(StoreStateTest, RenameActiveProfileStagesAShortenedSingleLine) {
    ShortcutStore store(settings);
    store.selectProfile(1);
    // Cut from 40 characters to 24. The first rename also creates the list with an empty entry for
    // each of the four profiles, so that the position matches the profile number.
    store.renameActiveProfile(std::string(40, 'x'));
    EXPECT_TRUE(store.editing());
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.pending()->profileNames, (std::vector<std::string>{"", std::string(24, 'x'), "", ""}));
    store.renameActiveProfile("first\nsecond");
    EXPECT_EQ(store.pending()->profileNames->at(1), "first second");
    // Characters, not bytes: 30 Hangul syllables are cut to 24.
    std::string hangul;
    for (int i = 0; i < 30; ++i) {
        hangul += "가";
    }
    store.renameActiveProfile(hangul);
    // Each of these syllables takes three bytes in UTF-8, so 24 of them are 72 of the 90 bytes. A
    // cut at 24 bytes would leave only eight.
    EXPECT_EQ(store.pending()->profileNames->at(1), hangul.substr(0, 24 * 3));
}

TEST_F(StoreStateTest, VisibilityOperationsWorkOnTheActiveProfile) {
    ShortcutStore store(settings);
    store.selectProfile(1);
    store.setShortcutVisible("copy", true);
    // An id missing from the catalogue is not added to the profile.
    store.setShortcutVisible("no.such.id", true);
    EXPECT_EQ(store.pending()->profiles[1], std::set<std::string>{"copy"});
    EXPECT_EQ(store.pending()->profiles[0], test::builtInIds());

    EXPECT_FALSE(store.isGroupVisible("복사·붙여넣기"));
    // The group has five shortcuts and "copy" is already shown, so adding the whole group gives 5
    // ids and not 6.
    store.setGroupVisible("복사·붙여넣기", true);
    EXPECT_TRUE(store.isGroupVisible("복사·붙여넣기"));
    EXPECT_EQ(store.pending()->profiles[1].size(), 5u);
    // A group without shortcuts has none that is hidden, so it counts as visible.
    EXPECT_TRUE(store.isGroupVisible("no such group"));

    store.hideAllShortcuts();
    EXPECT_TRUE(store.pending()->profiles[1].empty());
    store.showAllShortcuts();
    EXPECT_EQ(store.pending()->profiles[1], store.catalogue()->ids);
    EXPECT_TRUE(store.configurationIsDirty());
}

TEST_F(StoreStateTest, HideAllThenShowAllIsCleanWhereEverythingWasShown) {
    ShortcutStore store(settings);
    store.hideAllShortcuts();
    EXPECT_TRUE(store.configurationIsDirty());
    // The saved profile shows the full catalogue, so showing everything leads back to the same set
    // and nothing is left to save.
    store.showAllShortcuts();
    EXPECT_EQ(store.pending()->profiles[0], store.catalogue()->ids);
    EXPECT_FALSE(store.configurationIsDirty());
}

TEST_F(StoreStateTest, VisibilityChangesDropIdsThatNoLongerExist) {
    ShortcutStore store(settings);
    store.setPending([&store] {
        ShortcutConfiguration c = store.saved();
        // A leftover id without a shortcut. Changing the visibility of a different shortcut must
        // remove it as well.
        c.profiles[0].insert("custom.gone");
        return c;
    }());
    store.setShortcutVisible("copy", false);
    EXPECT_EQ(store.pending()->profiles[0].count("custom.gone"), 0u);
}

TEST_F(StoreStateTest, EmptyGroupCountsAsVisible) {
    ShortcutStore store(settings);
    Shortcut copy = builtInShortcuts()[6];
    store.updatePending([&copy](ShortcutConfiguration& c) {
        copy.collection = "Office";
        c.customizations.push_back(copy);
    });
    store.setGroupVisible("복사·붙여넣기", false);
    EXPECT_TRUE(store.isGroupVisible(groupKey("Office", copy.category)));
}

TEST_F(StoreStateTest, CategoriesInCollection) {
    ShortcutStore store(settings);
    // Stages a built-in shortcut under another collection, which gives that collection the
    // shortcut's category too.
    Shortcut moved = builtInShortcuts()[0];
    moved.collection = "Office";
    addUserShortcut(store, "custom.A", "Mail", "Office");
    store.updatePending([&moved](ShortcutConfiguration& c) { c.customizations.push_back(moved); });
    // The default collection keeps its categories in built-in order, since the one that lost a
    // shortcut still has others. Its keys are plain category names, whereas those of "Office" are
    // built with groupKey().
    EXPECT_EQ(store.categoriesInCollection("기본"), builtInCategories());
    EXPECT_EQ(store.categoriesInCollection("Office"),
              (std::vector<std::string>{groupKey("Office", "Mail"), groupKey("Office", "화면 캡처")}));
    EXPECT_TRUE(store.categoriesInCollection("Unknown").empty());
}

TEST_F(StoreStateTest, QueryAndCategoryEnterTheStoreInNfc) {
    ShortcutStore store(settings);
    // An "e" followed by the combining acute accent, two code points, must be stored as the single
    // composed character. Otherwise text that looks the same would not compare equal to a name
    // stored in composed form.
    store.setQuery("Cafe\xCC\x81");
    EXPECT_EQ(store.query(), "Caf\u00E9");
    store.setCategory(std::string("Cafe\xCC\x81"));
    EXPECT_EQ(store.category(), "Caf\u00E9");
}

} // namespace
} // namespace marlume
