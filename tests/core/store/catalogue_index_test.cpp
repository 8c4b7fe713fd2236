/*
 * Checks the index that is derived from a configuration for listing and lookup. The built-in
 * shortcuts come first, each replaced in place by its override if there is one, and the user's own
 * follow in stored order. From these items come a group key per item, the items by group, and the
 * sorted lists of app groups and categories. Search documents are the exception: they are built on
 * the first request and then kept. A group key is either a plain category name or separator,
 * group, separator, category.
 */
#include "support/GroupSeparator.h"
#include "support/StoreDocuments.h"
#include "support/UserShortcut.h"

#include "model/Catalog.h"
#include "store/CatalogueIndex.h"

#include <gtest/gtest.h>

namespace marlume {
namespace {

using test::userShortcut;

using test::sep;

// Without stored names the app groups can come only from the shortcuts themselves; passing a list
// adds groups that may have none.
ShortcutConfiguration
withCustomizations(std::vector<Shortcut> customizations,
                   std::optional<std::vector<std::string>> collectionNames = std::nullopt) {
    ShortcutConfiguration configuration = defaultConfiguration();
    configuration.customizations = std::move(customizations);
    configuration.collectionNames = std::move(collectionNames);
    return configuration;
}

std::vector<std::string> idsOf(const std::vector<Shortcut>& shortcuts) {
    std::vector<std::string> ids;
    for (const Shortcut& shortcut : shortcuts) {
        ids.push_back(shortcut.id);
    }
    return ids;
}

TEST(CatalogueIndexTest, WithoutCustomizationsIsTheBuiltInCatalogue) {
    const CatalogueIndex index(defaultConfiguration());
    EXPECT_EQ(index.items, builtInShortcuts());
    EXPECT_EQ(index.ids, test::builtInIds());
    EXPECT_TRUE(index.collections.empty());
    EXPECT_TRUE(index.categoriesByCollection.empty());
    EXPECT_EQ(index.categories, builtInCategories());
    EXPECT_EQ(index.grouped.at("화면 캡처").size(), 6u);
    // Keys and items run in parallel: itemGroupKeys[i] belongs to items[i].
    EXPECT_EQ(index.itemGroupKeys.size(), index.items.size());
}

TEST(CatalogueIndexTest, EditedBuiltInKeepsItsPositionInAnotherGroup) {
    Shortcut copy = builtInShortcuts()[6];
    // The test relies on "copy" standing at position 6; if the catalogue is reordered this stops
    // it here, before the later checks mislead.
    ASSERT_EQ(copy.id, "copy");
    copy.category = "Work";
    copy.collection = "Office";
    const CatalogueIndex index(withCustomizations({copy}));

    EXPECT_EQ(index.items[6], copy);
    // The override replaces the built-in and is not added beside it, so the count stays the same
    // even though the group changed.
    EXPECT_EQ(index.items.size(), builtInShortcuts().size());
    const std::string key = sep + "Office" + sep + "Work";
    EXPECT_EQ(index.itemGroupKeys[6], key);
    EXPECT_EQ(index.collections, std::vector<std::string>{"Office"});
    // Keys of user groups are listed after the built-in categories.
    EXPECT_EQ(index.categories.back(), key);
    // The emptied built-in category is still listed.
    EXPECT_EQ(index.categories[1], "복사·붙여넣기");
    // Grouping follows the changed category, so "copy" is missing here while the others keep their
    // order.
    EXPECT_EQ(idsOf(index.grouped.at("복사·붙여넣기")),
              (std::vector<std::string>{"paste", "cut", "select.all", "paste.style"}));
    EXPECT_EQ(index.item("copy")->category, "Work");
}

TEST(CatalogueIndexTest, LaterDuplicateOverrideWinsAndUserShortcutsFollowInStoredOrder) {
    // Both overrides carry the same built-in id; they are stored with user shortcuts between them
    // to show that only their relative order matters.
    Shortcut first = builtInShortcuts()[0];
    first.title = "first";
    Shortcut second = first;
    second.title = "second";
    const CatalogueIndex index(withCustomizations({
        userShortcut({.title = "B", .category = "Tools", .id = "custom.B"}),
        first,
        userShortcut({.title = "A", .category = "Tools", .id = "custom.A"}),
        second,
    }));
    EXPECT_EQ(index.items[0].title, "second");
    ASSERT_EQ(index.items.size(), builtInShortcuts().size() + 2);
    // The 47 built-ins take positions 0 to 46, so the user's shortcuts start at 47. B stays ahead
    // of A because items are not sorted by title.
    EXPECT_EQ(index.items[47].id, "custom.B");
    EXPECT_EQ(index.items[48].id, "custom.A");
}

struct PlacementCase {
    std::optional<std::string> collection;
    std::string category;
    std::string key;
    // The app groups expected in the index; empty when the shortcut lands among the built-ins.
    std::vector<std::string> collections;
};

class UserShortcutPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(UserShortcutPlacementTest, FallsIntoItsGroup) {
    const auto& c = GetParam();
    const CatalogueIndex index(withCustomizations({userShortcut(
        {.title = "T", .category = c.category, .collection = c.collection, .id = "custom.1"})}));
    EXPECT_EQ(index.itemGroupKeys.back(), c.key);
    // A user shortcut comes last in its group, also when it shares the group with built-ins.
    EXPECT_EQ(index.grouped.at(c.key).back().id, "custom.1");
    EXPECT_EQ(index.collections, c.collections);
    const bool listed =
        std::find(index.categories.begin(), index.categories.end(), c.key) != index.categories.end();
    EXPECT_TRUE(listed);
}

// A missing group is resolved by category: an unknown one counts as 커스텀 but keeps the plain key
// "Tools", while a built-in one joins the built-ins and adds no app group. Naming 커스텀 outright
// gives a full key, so the same category then forms a group apart from the built-in one. 기본 leads
// to the plain built-in key.
INSTANTIATE_TEST_SUITE_P(
    Groups, UserShortcutPlacementTest,
    ::testing::Values(PlacementCase{std::nullopt, "Tools", "Tools", {"커스텀"}},
                      PlacementCase{std::nullopt, "화면 캡처", "화면 캡처", {}},
                      PlacementCase{"커스텀", "화면 캡처", sep + "커스텀" + sep + "화면 캡처", {"커스텀"}},
                      PlacementCase{"기본", "화면 캡처", "화면 캡처", {}},
                      PlacementCase{"Work", "Mail", sep + "Work" + sep + "Mail", {"Work"}}));

TEST(CatalogueIndexTest, OrdersAppGroupsAndCategoriesInTextOrder) {
    // Stored out of order on purpose. Scalar order puts Zeta before alpha and B before a, since
    // uppercase letters have the lower values, and Hangul comes last.
    const CatalogueIndex index(withCustomizations(
        {
            userShortcut({.title = "T", .category = "a", .collection = "사진", .id = "custom.1"}),
            userShortcut({.title = "T", .category = "a", .collection = "alpha", .id = "custom.2"}),
            userShortcut({.title = "T", .category = "a", .collection = "Zeta", .id = "custom.3"}),
            userShortcut({.title = "T", .category = "B", .collection = "Zeta", .id = "custom.4"}),
        },
        std::vector<std::string>{"Empty"}));
    // A stored name without shortcuts is still an app group, but has no categories.
    EXPECT_EQ(index.collections, (std::vector<std::string>{"Empty", "Zeta", "alpha", "사진"}));
    EXPECT_EQ(index.categoriesByCollection.at("Zeta"),
              (std::vector<std::string>{sep + "Zeta" + sep + "B", sep + "Zeta" + sep + "a"}));
    EXPECT_EQ(index.categoriesByCollection.count("Empty"), 0u);
    // The first seven entries are the built-in categories; what follows is ordered by group and
    // then by category, and "Empty" adds nothing.
    const std::vector<std::string> tail(index.categories.begin() + 7, index.categories.end());
    EXPECT_EQ(tail, (std::vector<std::string>{sep + "Zeta" + sep + "B", sep + "Zeta" + sep + "a",
                                              sep + "alpha" + sep + "a", sep + "사진" + sep + "a"}));
}

TEST(CatalogueIndexTest, BuildsSearchDocumentsOnceOnFirstUse) {
    const CatalogueIndex index(
        withCustomizations({userShortcut({.title = "Open", .category = "Tools", .id = "custom.1"})}));
    EXPECT_FALSE(index.hasSearchDocuments());
    const auto& documents = index.searchDocuments();
    EXPECT_TRUE(index.hasSearchDocuments());
    ASSERT_EQ(documents.size(), index.items.size());
    // The last document must belong to the last item, because documents are matched to items by
    // position.
    EXPECT_EQ(documents.back().raw, ShortcutSearch::makeDocument(index.items.back()).raw);
    // Comparing addresses shows that the second call returns the same documents and does not build
    // them again.
    EXPECT_EQ(&index.searchDocuments(), &documents);
}

TEST(CatalogueIndexTest, FindsItemsById) {
    const CatalogueIndex index(
        withCustomizations({userShortcut({.title = "Open", .category = "Tools", .id = "custom.1"})}));
    ASSERT_NE(index.item("custom.1"), nullptr);
    EXPECT_EQ(index.item("custom.1")->title, "Open");
    // An unknown id gives a null pointer, so callers have to check before they use the result.
    EXPECT_EQ(index.item("custom.missing"), nullptr);
}

} // namespace
} // namespace marlume
