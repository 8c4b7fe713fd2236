/*
 * Follows bulk text from parsing through saveBulkText to the written settings and checks the
 * outcome, the draft text and the store together. The fixture starts with one saved shortcut, a
 * selected category and a query, so a successful save has something to replace and clear. The
 * draft is an in-out argument: it is emptied on success and kept on every other outcome tested
 * here.
 */
#include "StoreFixture.h"

#include "bulk/BulkText.h"
#include "store/BulkSave.h"
#include "store/CatalogueIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace marlume {
namespace {

using testing::StoreFixture;

class BulkSave : public StoreFixture {
protected:
    // "Old" is saved and not merely staged, so the tests can tell saved() from customizations()
    // after a failed write.
    BulkSave() {
        add("Old", "o", "Tools", "Work");
        store->save();
        store->setCategory(groupKey("Work", "Tools"));
        store->setQuery("old");
    }

    // Passes one string both as the draft and as the text the preview was made from, so the
    // preview can't be stale. The reference lets callers see whether the draft was cleared.
    BulkSaveOutcome saveText(std::string& text) {
        const BulkImportPreview preview = parseBulkText(text, "", "");
        return saveBulkText(*store, text, text, preview);
    }
};

TEST_F(BulkSave, AppliesWritesAndClears) {
    std::string text = "# Home\nNew, n";
    const int writes = settings.writeCount();
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saved);
    EXPECT_EQ(text, "");
    EXPECT_GT(settings.writeCount(), writes);
    EXPECT_FALSE(store->hasUnsavedChanges());
    // The bulk text replaces the whole custom list instead of adding to it: one row in, one row
    // left, and "Old" is gone.
    ASSERT_EQ(store->saved().customizations.size(), 1u);
    EXPECT_EQ(store->saved().customizations[0].title, "New");
    EXPECT_EQ(store->category(), std::nullopt);
    EXPECT_EQ(store->query(), "");
}

TEST_F(BulkSave, StalePreviewDoesNothing) {
    std::string text = "# Home\nNew, n";
    const BulkImportPreview preview = parseBulkText("# Home\nOlder, o", "", "");
    const auto before = snapshot();
    // A preview is stale when the draft differs from the previewed text, and also when there is no
    // previewed text at all.
    EXPECT_EQ(saveBulkText(*store, text, "# Home\nOlder, o", preview), BulkSaveOutcome::stalePreview);
    EXPECT_EQ(saveBulkText(*store, text, std::nullopt, BulkImportPreview{}), BulkSaveOutcome::stalePreview);
    EXPECT_EQ(text, "# Home\nNew, n");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BulkSave, PreviewWithErrorsLeavesTheStoreUntouched) {
    // One bad line rejects everything, including the valid row before it.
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
    settings.setFailWrites(true);
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saveFailed);
    EXPECT_EQ(text, "# Home\nNew, n");
    EXPECT_TRUE(store->saveError());
    EXPECT_TRUE(store->hasUnsavedChanges());
    ASSERT_EQ(customizations().size(), 1u);
    EXPECT_EQ(customizations()[0].title, "New");
    EXPECT_EQ(store->saved().customizations[0].title, "Old");

    // The same text can be sent again because the failed attempt kept it.
    settings.setFailWrites(false);
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saved);
    EXPECT_FALSE(store->saveError());
}

TEST_F(BulkSave, AlsoWritesOtherStagedChanges) {
    AppPreferences preferences;
    preferences.rowSpacing = 8;
    store->updatePreferences(preferences);
    // Saving the store's own export brings in no new shortcuts, so the staged row spacing is what
    // this save has to carry along.
    std::string text = exportBulkText(store->exportCustomShortcuts());
    EXPECT_EQ(saveText(text), BulkSaveOutcome::saved);
    EXPECT_EQ(store->saved().preferences, preferences.clamped());
}

} // namespace
} // namespace marlume
