/*
 * Checks which groups and rows a ShortcutStore lists for a given visible set, query, category
 * filter and edit mode. Most tests store a configuration first, construct the store on those
 * settings, change it through its own calls and read the filtered index back as group keys with
 * shortcut ids. Normal mode leaves hidden shortcuts out, while edit mode lists them too. Since the
 * store keeps its index between calls, the results are also compared with a direct
 * buildFilteredIndex call and with a plain loop over the catalogue.
 */
#include "model/ShortcutSearch.h"
#include "support/StoreDocuments.h"
#include "support/UserShortcut.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <utility>

namespace marlume {
namespace {

// Profile 1 shows everything but "copy"; the modes differ in what they list of the group.
struct FilterCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool editing;
    std::string query;
    std::optional<std::string> category;
    // What displayedGroups should return, in order. In edit mode the category filter narrows it.
    std::vector<std::string> groups;
    // What the copy and paste group should hold when asked for directly, which the category filter
    // does not affect.
    std::vector<std::string> copyGroupIds;
};

class FilterModeTest : public ::testing::TestWithParam<FilterCase> {};

std::vector<std::string> idsOf(const std::vector<Shortcut>& shortcuts) {
    std::vector<std::string> ids;
    for (const Shortcut& shortcut : shortcuts) {
        ids.push_back(shortcut.id);
    }
    return ids;
}

// Positions mean something only together with the index they came from, which turns them back into
// shortcuts through its own catalogue.
std::vector<std::string> idsOf(const FilteredIndex& index, std::span<const std::uint32_t> positions) {
    std::vector<std::string> ids;
    for (const std::uint32_t position : positions) {
        ids.push_back(index.item(position).id);
    }
    return ids;
}

TEST_P(FilterModeTest, ListsTheRightShortcuts) {
    const auto& c = GetParam();
    MemorySettingsStore settings;
    ShortcutConfiguration configuration = defaultConfiguration();
    // One hidden built-in is enough to tell the modes apart: normal mode must leave "copy" out and
    // edit mode must list it.
    configuration.profiles[0].erase("copy");
    test::storeDocument(settings, configuration);
    ShortcutStore store(settings);
    if (c.editing) {
        store.beginEditing();
    }
    store.setQuery(c.query);
    store.setCategory(c.category);

    EXPECT_EQ(store.displayedGroups(), c.groups);
    EXPECT_EQ(idsOf(store.shortcutsInGroup("복사·붙여넣기")), c.copyGroupIds);
}

// The expected order matters as well, since the whole vector is compared with displayedGroups.
const std::vector<std::string> allGroups = {"화면 캡처",     "복사·붙여넣기", "텍스트 편집", "창·앱",
                                            "Finder · 파일", "Finder · 보기", "시스템·검색"};

// "⌘C" finds nothing in normal mode because "copy" is hidden, but the same search in edit mode
// finds it. Normal mode drops the category while searching, so "paste" is found under "화면 캡처";
// edit mode applies both and shows no group, although the group asked for directly still has its
// rows. A query of only spaces and newlines counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Modes, FilterModeTest,
    ::testing::Values(
        FilterCase{
            "NormalEmpty", false, "", std::nullopt, allGroups, {"paste", "cut", "select.all", "paste.style"}},
        FilterCase{"NormalSpacesOnly",
                   false,
                   " \n ",
                   std::nullopt,
                   allGroups,
                   {"paste", "cut", "select.all", "paste.style"}},
        FilterCase{"NormalQuery", false, "⌘C", std::nullopt, {}, {}},
        FilterCase{"NormalQueryIgnoresCategory",
                   false,
                   "paste",
                   "화면 캡처",
                   {"복사·붙여넣기"},
                   {"paste", "cut", "select.all", "paste.style"}},
        FilterCase{"EditEmpty",
                   true,
                   "",
                   std::nullopt,
                   allGroups,
                   {"copy", "paste", "cut", "select.all", "paste.style"}},
        FilterCase{"EditEmptyWithCategory",
                   true,
                   "",
                   "복사·붙여넣기",
                   {"복사·붙여넣기"},
                   {"copy", "paste", "cut", "select.all", "paste.style"}},
        FilterCase{"EditQueryFindsHidden", true, "cmd+c", std::nullopt, {"복사·붙여넣기"}, {"copy"}},
        FilterCase{"EditCategoryWithoutMatches",
                   true,
                   "paste",
                   "화면 캡처",
                   {},
                   {"copy", "paste", "cut", "select.all", "paste.style"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterTest, UserShortcutsAreListedInTheirGroupsInCatalogueOrder) {
    MemorySettingsStore settings;
    ShortcutConfiguration configuration = defaultConfiguration();
    // Beta and custom.B come before Alpha and custom.A, so an order by title or by id would show
    // up as a failure.
    configuration.customizations = {
        test::userShortcut({.title = "Beta", .category = "Mail", .collection = "Work", .id = "custom.B"}),
        test::userShortcut({.title = "Alpha", .category = "Mail", .collection = "Work", .id = "custom.A"}),
        test::userShortcut({.title = "Gamma", .category = "Tools", .id = "custom.C"})};
    // The ids must join the visible set too, because the store is read in normal mode, which lists
    // nothing else.
    configuration.profiles[0].insert({"custom.A", "custom.B", "custom.C"});
    test::storeDocument(settings, configuration);
    ShortcutStore store(settings);

    const std::string work = groupKey("Work", "Mail");
    // App groups in text order: Work before the default group.
    const auto groups = store.displayedGroups();
    // Only the end of the list is compared, since the built-in groups come first.
    EXPECT_EQ(std::vector<std::string>(groups.end() - 2, groups.end()),
              (std::vector<std::string>{work, "Tools"}));
    EXPECT_EQ(idsOf(store.shortcutsInGroup(work)), (std::vector<std::string>{"custom.B", "custom.A"}));
    // Matching ignores case, and only custom.C has this title, so the Work group loses all its
    // rows.
    store.setQuery("gamma");
    EXPECT_EQ(store.displayedGroups(), std::vector<std::string>{"Tools"});
    EXPECT_TRUE(store.shortcutsInGroup(work).empty());
}

TEST(FilterTest, SearchDocumentsAreBuiltOnlyForANonEmptyQuery) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    // Called for its effect alone. An empty query must not build the search documents in either
    // mode, which spares that work until someone searches.
    store.filtered();
    store.beginEditing();
    store.filtered();
    EXPECT_FALSE(store.catalogue()->hasSearchDocuments());
    store.setQuery("copy");
    store.filtered();
    EXPECT_TRUE(store.catalogue()->hasSearchDocuments());
}

TEST(FilterTest, IndependentOfTheCatalogueBuildOrder) {
    // The store's cached filter equals a fresh build over the same inputs.
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    // Hiding "paste" gives the comparison flags that are not all alike, and it explains why
    // "paste" is missing from the rows at the end.
    store.setShortcutVisible("paste", false);
    // Set before the comparison so that the store filters in normal mode, matching the false
    // passed to buildFilteredIndex.
    store.setEditing(false);
    store.setQuery("paste");
    const auto catalogue = store.catalogue();
    const FilteredIndex fresh = buildFilteredIndex(
        catalogue, visibilityFlags(*catalogue, store.currentConfiguration().profiles[0]), false, "paste");
    EXPECT_EQ(store.filtered(), fresh);
    // The English category name makes the whole group match.
    EXPECT_EQ(idsOf(fresh, fresh.rowsIn("복사·붙여넣기")),
              (std::vector<std::string>{"copy", "cut", "select.all", "paste.style"}));
}

// Each listed group with the ids of its rows.
using Listing = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Group names and row ranges are paired by position. The ids are copied out, so a listing can
// still be compared after the store has moved on to another index.
Listing listingOf(const FilteredIndex& index) {
    Listing listing;
    for (std::size_t group = 0; group < index.groups.size(); ++group) {
        listing.emplace_back(index.groups[group], idsOf(index, index.rowsOf(group)));
    }
    return listing;
}

// The listing worked out afresh from the store's inputs: its visible ids, edit mode and query.
Listing expectedListing(const ShortcutStore& store) {
    const auto catalogue = store.catalogue();
    const ShortcutSearch::SearchQuery query = ShortcutSearch::prepareQuery(store.query());
    Listing listing;
    // Groups and rows both follow catalogue order, so the comparison covers order as well as
    // content.
    for (const std::string& key : catalogue->categories) {
        std::vector<std::string> ids;
        for (std::size_t position = 0; position < catalogue->items.size(); ++position) {
            const Shortcut& item = catalogue->items[position];
            // A shortcut is listed if it belongs to the group, is visible or edit mode is on, and
            // matches any query there is. The store's category filter is not considered, so this
            // holds only for stores that have none set.
            if (catalogue->itemGroupKeys[position] == key &&
                (store.editing() || store.visibleIds().contains(item.id)) &&
                (query.isEmpty() || ShortcutSearch::matches(ShortcutSearch::makeDocument(item), query))) {
                ids.push_back(item.id);
            }
        }
        // A group without matching rows is not listed at all.
        if (!ids.empty()) {
            listing.emplace_back(key, std::move(ids));
        }
    }
    return listing;
}

// The index keeps flags per catalogue position between keystrokes; every change of the visible
// set, the profile or the catalogue must show in the next listing.
TEST(FilterTest, ListingFollowsVisibilityProfilesAndCatalogueChanges) {
    MemorySettingsStore settings;
    ShortcutConfiguration configuration = defaultConfiguration();
    // Both are in the category "Mail" of the default group, which adds one group to the seven
    // built-in ones, hence the 8 in the first step.
    configuration.customizations = {
        test::userShortcut({.title = "Alpha", .category = "Mail", .id = "custom.A"}),
        test::userShortcut({.title = "Beta", .category = "Mail", .id = "custom.B"})};
    configuration.profiles[0].insert({"custom.A", "custom.B"});
    test::storeDocument(settings, configuration);
    ShortcutStore store(settings);

    // The steps build on each other, so their order matters. Hiding "copy" leaves its group other
    // rows and the count at 8; hiding all of "Mail" gives 7, and edit mode brings it back. The
    // second profile shows 0 groups when browsed, then 1 for custom.B. Later, "Tools" brings the
    // first profile from 7 to 8 while "Mail" is still hidden, and the query that matched nothing
    // no longer applies. Reverting drops "Tools" but restores "Mail".
    const struct {
        const char* what;
        std::function<void(ShortcutStore&)> apply;
        std::size_t groups;
    } steps[] = {
        {"as loaded", [](ShortcutStore&) {}, 8},
        {"a built-in hidden",
         [](ShortcutStore& s) {
             s.setShortcutVisible("copy", false);
             s.setEditing(false);
         },
         8},
        {"a whole group hidden",
         [](ShortcutStore& s) {
             s.setGroupVisible("Mail", false);
             s.setEditing(false);
         },
         7},
        {"edit mode lists hidden ones", [](ShortcutStore& s) { s.setEditing(true); }, 8},
        {"another profile, empty", [](ShortcutStore& s) { s.selectProfile(1); }, 8},
        {"browsing the empty profile", [](ShortcutStore& s) { s.setEditing(false); }, 0},
        {"one shown there",
         [](ShortcutStore& s) {
             s.setShortcutVisible("custom.B", true);
             s.setEditing(false);
         },
         1},
        {"back to the first profile", [](ShortcutStore& s) { s.selectProfile(0); }, 7},
        {"a query", [](ShortcutStore& s) { s.setQuery("paste"); }, 1},
        {"a query that matches nothing", [](ShortcutStore& s) { s.setQuery("no such shortcut"); }, 0},
        {"a new shortcut in a new group, shown",
         [](ShortcutStore& s) {
             // The shortcut goes ahead of custom.A and custom.B, not behind them. Its id has to
             // join the first profile as well, or normal mode would not list it.
             s.updatePending([](ShortcutConfiguration& c) {
                 c.customizations.insert(
                     c.customizations.begin(),
                     test::userShortcut({.title = "Gamma", .category = "Tools", .id = "custom.C"}));
                 c.profiles[0].insert("custom.C");
             });
             s.setEditing(false);
         },
         8},
        {"the new one deleted, its flag gone",
         [](ShortcutStore& s) {
             s.deleteCustomShortcut("custom.C");
             s.setEditing(false);
         },
         7},
        {"reverted to the saved configuration", [](ShortcutStore& s) { s.revertChanges(); }, 8},
    };
    for (const auto& step : steps) {
        step.apply(store);
        // There must be exactly one flag per catalogue item. A leftover or missing flag would
        // assign visibility to the wrong shortcuts.
        EXPECT_EQ(store.visibleFlags().size(), store.catalogue()->items.size()) << step.what;
        // Rows are catalogue positions, so an index still tied to an earlier catalogue could name
        // the wrong items.
        EXPECT_EQ(store.filtered().catalogue, store.catalogue()) << step.what;
        const Listing listing = listingOf(store.filtered());
        EXPECT_EQ(listing, expectedListing(store)) << step.what;
        // The fixed count backs up the comparison above, which alone would pass if the store's own
        // visible ids or query were wrong on both sides.
        EXPECT_EQ(listing.size(), step.groups) << step.what;
        EXPECT_EQ(store.displayedRowCounts().size(), step.groups) << step.what;
    }
}

TEST(FilterTest, AnIndexKeepsTheCatalogueItPointsInto) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
    store.setQuery("paste");
    // A copy, not a reference: it has to outlast the store's own index, which the changes below
    // replace.
    const FilteredIndex kept = store.filtered();
    const Listing before = listingOf(kept);
    // Staging makes a new catalogue and reverting another: the first lives on in the kept index only.
    store.updatePending([](ShortcutConfiguration& c) {
        c.customizations.push_back(test::userShortcut({.title = "Paste twice", .category = "Tools"}));
    });
    store.revertChanges();
    // Set again so that the store's new index answers the same query as the kept one.
    store.setQuery("paste");
    // The two listings have equal content but come from different catalogues, so the kept index is
    // not simply looking at the store's current one.
    EXPECT_NE(store.filtered().catalogue, kept.catalogue);
    EXPECT_EQ(listingOf(kept), before);
    EXPECT_EQ(listingOf(store.filtered()), before);
}

} // namespace
} // namespace marlume
