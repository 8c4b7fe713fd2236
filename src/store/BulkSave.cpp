/*
 * Maps each failing step to its own outcome and resets the filter, query and text last, once the
 * save has succeeded.
 */
#include "store/BulkSave.h"

namespace marlume {

BulkSaveOutcome saveBulkText(ShortcutStore& store, std::string& text,
                             const std::optional<std::string>& parsedText, const BulkImportPreview& preview) {
    // Compared by content, so an edit that was undone still matches.
    if (!parsedText || *parsedText != text) {
        return BulkSaveOutcome::stalePreview;
    }
    if (!store.applyBulkImport(preview)) {
        return BulkSaveOutcome::rejected;
    }
    if (!store.save()) {
        return BulkSaveOutcome::saveFailed;
    }
    store.setCategory(std::nullopt);
    store.setQuery("");
    text.clear();
    return BulkSaveOutcome::saved;
}

} // namespace marlume
