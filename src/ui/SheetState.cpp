/*
 * Answers for one dialog kind at a time whether it is open, how it is dismissed and what it is
 * about, all from the flags and optionals of SheetState. A dialog backed by an optional is open
 * exactly while that optional holds a value, so no second flag can disagree with it. isDialogOpen
 * and firstForEscape both ask isShowing, each over its own list of kinds.
 */
#include "ui/SheetState.h"

#include <algorithm>

namespace marlume {

bool SheetState::isShowing(SheetDialog kind) const {
    switch (kind) {
    case SheetDialog::Privacy:
        return showingPrivacy;
    case SheetDialog::ResetConfirmation:
        return confirmingReset;
    case SheetDialog::BulkEditor:
        return showingBulk;
    case SheetDialog::CollectionEditor:
        return editingCollection;
    case SheetDialog::ShortcutEditor:
        return draft.has_value();
    case SheetDialog::DeleteConfirmation:
        return deletingCategory.has_value();
    }
    return false;
}

bool SheetState::isDialogOpen() const {
    return std::any_of(stackingOrder.begin(), stackingOrder.end(),
                       [this](SheetDialog kind) { return isShowing(kind); });
}

void SheetState::close(SheetDialog kind) {
    switch (kind) {
    case SheetDialog::Privacy:
        showingPrivacy = false;
        break;
    case SheetDialog::ResetConfirmation:
        confirmingReset = false;
        break;
    case SheetDialog::BulkEditor:
        // Only the flag goes; bulkText keeps what was typed.
        showingBulk = false;
        break;
    case SheetDialog::CollectionEditor:
        editingCollection = false;
        break;
    case SheetDialog::ShortcutEditor:
        draft.reset();
        break;
    case SheetDialog::DeleteConfirmation:
        deletingCategory.reset();
        break;
    }
}

std::optional<SheetDialog> SheetState::firstForEscape() const {
    for (const SheetDialog kind : escapeOrder) {
        if (isShowing(kind))
            return kind;
    }
    return std::nullopt;
}

std::string SheetState::subject(SheetDialog kind) const {
    switch (kind) {
    case SheetDialog::CollectionEditor:
        return originalCollection;
    case SheetDialog::ShortcutEditor:
        return draft ? draft->id : std::string();
    case SheetDialog::DeleteConfirmation:
        // The prefix keeps an app group and a category of the same name apart: "Mail" gives
        // "collection:Mail" or "category:Mail", so switching between them counts as a new subject.
        return deletingCategory ? (deletingParent ? "collection:" : "category:") + *deletingCategory
                                : std::string();
    default:
        return {};
    }
}

} // namespace marlume
