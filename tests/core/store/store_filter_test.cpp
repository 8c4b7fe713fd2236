#include "support/StoreDocuments.h"
#include "support/UserShortcut.h"

#include <gtest/gtest.h>

namespace marlume {
namespace {

// Profile 1 shows everything but "copy"; the modes differ in what they list of the group.
struct FilterCase {
    const char* name;
    bool editing;
    std::string query;
    std::optional<std::string> category;
    std::vector<std::string> groups;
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

TEST_P(FilterModeTest, ListsTheRightShortcuts) {
    const auto& c = GetParam();
    MemorySettingsStore settings;
    ShortcutConfiguration configuration = defaultConfiguration();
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

const std::vector<std::string> allGroups = {"화면 캡처",     "복사·붙여넣기", "텍스트 편집", "창·앱",
                                            "Finder · 파일", "Finder · 보기", "시스템·검색"};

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
    configuration.customizations = {
        test::userShortcut({.title = "Beta", .category = "Mail", .collection = "Work", .id = "custom.B"}),
        test::userShortcut({.title = "Alpha", .category = "Mail", .collection = "Work", .id = "custom.A"}),
        test::userShortcut({.title = "Gamma", .category = "Tools", .id = "custom.C"})};
    configuration.profiles[0].insert({"custom.A", "custom.B", "custom.C"});
    test::storeDocument(settings, configuration);
    ShortcutStore store(settings);

    const std::string work = groupKey("Work", "Mail");
    // App groups in text order: Work before the default group.
    const auto groups = store.displayedGroups();
    EXPECT_EQ(std::vector<std::string>(groups.end() - 2, groups.end()),
              (std::vector<std::string>{work, "Tools"}));
    EXPECT_EQ(idsOf(store.shortcutsInGroup(work)), (std::vector<std::string>{"custom.B", "custom.A"}));
    store.setQuery("gamma");
    EXPECT_EQ(store.displayedGroups(), std::vector<std::string>{"Tools"});
    EXPECT_TRUE(store.shortcutsInGroup(work).empty());
}

TEST(FilterTest, SearchDocumentsAreBuiltOnlyForANonEmptyQuery) {
    MemorySettingsStore settings;
    ShortcutStore store(settings);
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
    store.setShortcutVisible("paste", false);
    store.setEditing(false);
    store.setQuery("paste");
    const FilteredIndex fresh =
        buildFilteredIndex(*store.catalogue(), store.currentConfiguration().profiles[0], false, "paste");
    EXPECT_EQ(store.filtered(), fresh);
    // The English category name makes the whole group match.
    EXPECT_EQ(idsOf(fresh.rows.at("복사·붙여넣기")),
              (std::vector<std::string>{"copy", "cut", "select.all", "paste.style"}));
}

} // namespace
} // namespace marlume
