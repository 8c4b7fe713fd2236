#pragma once

#include "bulk/BulkText.h"
#include "store/ShortcutStore.h"

#include <optional>
#include <string>

namespace marlume {

enum class BulkSaveOutcome {
    // The preview is missing or belongs to another text: nothing was done.
    stalePreview,
    // The preview has errors or rows the store refuses: nothing was done.
    rejected,
    // The rows were applied but writing failed: they stay staged and the store's save error says why.
    saveFailed,
    // Applied and written; the text was cleared and the editor may close.
    saved,
};

// Saves the bulk editor's text: applies the preview's rows as the complete list of user-created
// shortcuts, writes the whole staged configuration, clears the category filter and the query, and
// empties `text`. `parsedText` is the text the preview was computed from. Stops at the first step
// that fails; the text is kept unless everything succeeded.
BulkSaveOutcome saveBulkText(ShortcutStore& store, std::string& text,
                             const std::optional<std::string>& parsedText, const BulkImportPreview& preview);

} // namespace marlume
