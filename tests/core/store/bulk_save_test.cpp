/*
 * Follows an edited bulk text through saveBulkText to the written settings, then checks the
 * default group and category for lines without headers. Saving first makes sure that the preview
 * belongs to the text, then applies the rows, writes, and clears the text. The outcome names the
 * step where it ended, and the text is kept unless the save went through. The fixture starts with
 * one saved shortcut, a category filter and a query, so the tests can tell staged from saved state
 * and see the filters being cleared.
 */
#include "support/StoreFixture.h"

#include "bulk/BulkText.h"
#include "store/BulkParseDefaults.h"
#include "store/BulkSave.h"
#include "store/CatalogueIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace marlume {
namespace {

using test::StoreFixture;

class BulkSave : public StoreFixture {
protected:
    BulkSave() {
        add("Old", "o", "Tools", "Work");
        store->save();
        store->setCategory(groupKey("Work", "Tools"));
        store->setQuery("old");
    }

    // Text goes in twice: as the editor content that is cleared on success, and as the text the
    // preview was made from. Since they are equal here, the preview never counts as stale.
    BulkSaveOutcome saveText(std::string& text) {
        const BulkImportPreview preview = parseBulkText(text, "", "");
        return saveBulkText(*store, text, text, preview);
    }
};

TEST_F(BulkSave, AppliesWritesAndClears) {
    std::string text = "# Home\nNew, n";
    // Read after the fixture's own save, so only writes made by this test count.
    const int writes = settings.writeCount();
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saved);
    EXPECT_EQ(text, "");
    EXPECT_GT(settings.writeCount(), writes);
    EXPECT_FALSE(store->hasUnsavedChanges());
    // One entry, not two: the import replaces the user's shortcuts, so "Old" is gone because the
    // text does not list it.
    ASSERT_EQ(store->saved().customizations.size(), 1u);
    EXPECT_EQ(store->saved().customizations[0].title, "New");
    EXPECT_EQ(store->category(), std::nullopt);
    EXPECT_EQ(store->query(), "");
}

TEST_F(BulkSave, StalePreviewDoesNothing) {
    std::string text = "# Home\nNew, n";
    const BulkImportPreview preview = parseBulkText("# Home\nOlder, o", "", "");
    const auto before = snapshot();
    // The preview itself is valid, but it was made from another text. The next call has no
    // previewed text at all, and both must stop before the store is touched.
    EXPECT_EQ(saveBulkText(*store, text, "# Home\nOlder, o", preview), BulkSaveOutcome::stalePreview);
    EXPECT_EQ(saveBulkText(*store, text, std::nullopt, BulkImportPreview{}), BulkSaveOutcome::stalePreview);
    EXPECT_EQ(text, "# Home\nNew, n");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BulkSave, PreviewWithErrorsLeavesTheStoreUntouched) {
    // The first line is good and the second lacks its keys; one error is enough to refuse both and
    // to skip the write.
    std::string text = "New, n\nbroken";
    const auto before = snapshot();
    const int writes = settings.writeCount();
    EXPECT_EQ(saveText(text), BulkSaveOutcome::rejected);
    EXPECT_EQ(text, "New, n\nbroken");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(settings.writeCount(), writes);
}

TEST_F(BulkSave, FailedWriteKeepsTheAppliedRowsStaged) {
    std::string text = "# Home\nNew, n";
    // Only the write fails, after the rows were applied. So "New" is staged while "Old" is still
    // the saved one, and the text stays for another try.
    settings.setFailWrites(true);
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saveFailed);
    EXPECT_EQ(text, "# Home\nNew, n");
    EXPECT_TRUE(store->saveError());
    EXPECT_TRUE(store->hasUnsavedChanges());
    ASSERT_EQ(customizations().size(), 1u);
    EXPECT_EQ(customizations()[0].title, "New");
    EXPECT_EQ(store->saved().customizations[0].title, "Old");

    settings.setFailWrites(false);
    // The same text can be applied again over its own staged rows; this time the write succeeds
    // and the earlier error is cleared.
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saved);
    EXPECT_FALSE(store->saveError());
}

TEST_F(BulkSave, AlsoWritesOtherStagedChanges) {
    AppPreferences preferences;
    preferences.rowSpacing = 8;
    store->updatePreferences(preferences);
    // Exporting the current shortcuts gives a text that changes none of them, so the staged
    // preferences are what the save has to carry along.
    std::string text = exportBulkText(store->exportCustomShortcuts());
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saved);
    EXPECT_EQ(store->saved().preferences, preferences.clamped());
}

struct DefaultsCase {
    const char* name;
    bool userGroups;
    // The category filter as the store holds it: a group key, a plain built-in category name, or
    // nothing.
    std::optional<std::string> filter;
    bool korean;
    std::string collection;
    std::string category;
};

class ParseDefaults : public StoreFixture, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(ParseDefaults, FollowTheCategoryFilter) {
    const DefaultsCase& c = GetParam();
    if (c.userGroups) {
        // Zeta is added before Alpha, so a default of Alpha shows that text order decides and not
        // the order of creation.
        add("A", "a", "Mail", "Zeta");
        add("B", "b", "Tools", "Alpha");
    }
    // Must come before the defaults are read, because the fallback category is translated: "My
    // Shortcuts" or "내 단축키". The group 커스텀 is a stored name and stays Korean in the English case.
    setInterfaceLanguage(c.korean);
    store->setCategory(c.filter);
    const BulkParseDefaults defaults = bulkParseDefaults(*store);
    EXPECT_EQ(defaults.collection, c.collection);
    EXPECT_EQ(defaults.category, c.category);
    // A line without headers lands there.
    const auto rows = parseBulkText("X, x", defaults.collection, defaults.category).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].collection, c.collection);
}

// Without a filter the first user group is used, or 커스텀 if there is none. A filter wins over that:
// a group key gives both parts, and a built-in category leads to 기본 even though user groups exist.
INSTANTIATE_TEST_SUITE_P(
    Editing, ParseDefaults,
    ::testing::Values(
        DefaultsCase{"no_user_groups", false, std::nullopt, false, "커스텀", "My Shortcuts"},
        DefaultsCase{"first_user_group", true, std::nullopt, true, "Alpha", "내 단축키"},
        DefaultsCase{"filtered_user_group", true, groupKey("Zeta", "Mail"), false, "Zeta", "Mail"},
        DefaultsCase{"filtered_built_in_category", true, "화면 캡처", false, "기본", "화면 캡처"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace marlume
