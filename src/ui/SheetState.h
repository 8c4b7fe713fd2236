#pragma once

#include "store/ShortcutDraft.h"
#include "ui/SheetDialog.h"

#include <optional>
#include <set>
#include <string>

namespace marlume {

// Everything the main sheet shows beyond the store: which dialog is open and with what input, and
// how the edit-mode sidebar is folded. It lives as long as the sheet (the whole run); hiding the
// panel or leaving edit mode keeps it.
struct SheetState {
    // Present while the shortcut editor is open, holding the shortcut being added or edited.
    std::optional<ShortcutDraft> draft;
    bool basicExpanded = true;
    std::set<std::string> collapsedCollections;
    bool showingSettings = false;
    bool confirmingReset = false;
    bool showingPrivacy = false;
    bool showingBulk = false;
    std::string bulkText;
    bool editingCollection = false;
    // The stored name of the app group being renamed.
    std::string originalCollection;
    // Present while the delete confirmation is open: an app group name when deletingParent is
    // true, else a category's group key.
    std::optional<std::string> deletingCategory;
    bool deletingParent = false;

    bool isShowing(SheetDialog kind) const;
    bool isDialogOpen() const;
    // What that dialog's own dismiss does: clears the flag or value that shows it.
    void close(SheetDialog kind);
    // The first open dialog in Escape order, if any.
    std::optional<SheetDialog> firstForEscape() const;
    // What the open dialog of that kind is showing; a dialog whose subject changes while it is
    // open is built afresh (a new draft, another group to delete or rename).
    std::string subject(SheetDialog kind) const;
};

} // namespace marlume
