#pragma once

#include <array>
#include <functional>

namespace marlume {

// The dialogs the sheet can lay over itself, in stacking order: a later kind lies above an
// earlier one.
enum class SheetDialog {
    Privacy,
    ResetConfirmation,
    BulkEditor,
    CollectionEditor,
    ShortcutEditor,
    DeleteConfirmation
};

inline constexpr std::array<SheetDialog, 6> stackingOrder{
    SheetDialog::Privacy,          SheetDialog::ResetConfirmation, SheetDialog::BulkEditor,
    SheetDialog::CollectionEditor, SheetDialog::ShortcutEditor,    SheetDialog::DeleteConfirmation};

// Which open dialog Escape closes first; the shortcut editor goes after the delete confirmation
// even though it lies below it.
inline constexpr std::array<SheetDialog, 6> escapeOrder{
    SheetDialog::Privacy,          SheetDialog::ResetConfirmation,  SheetDialog::BulkEditor,
    SheetDialog::CollectionEditor, SheetDialog::DeleteConfirmation, SheetDialog::ShortcutEditor};

// What every dialog's content gets from the sheet: a way to close itself (its Cancel, Close or a
// finished Save) and a way to say whether it holds edits that would be lost, which the sheet
// passes on to the quit prompt. Both are safe to call at any time while the dialog is shown.
struct DialogCallbacks {
    std::function<void()> dismiss;
    std::function<void(bool)> dirtyChanged;
};

} // namespace marlume
