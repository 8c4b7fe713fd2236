#pragma once

#include <QSizeF>
#include <QWidget>

#include <array>

namespace marlume {

class AdaptiveDialog;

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

// Which open dialog Escape closes first; the shortcut editor goes after the delete confirmation
// even though it lies below it.
inline constexpr std::array<SheetDialog, 6> escapeOrder{
    SheetDialog::Privacy,          SheetDialog::ResetConfirmation,  SheetDialog::BulkEditor,
    SheetDialog::CollectionEditor, SheetDialog::DeleteConfirmation, SheetDialog::ShortcutEditor};

// Opacity of the black scrim under each dialog.
double scrimOpacity(SheetDialog kind);

// Lays the sheet's dialogs over it, each on a full-size scrim, centred in the space available.
// It covers the sheet only while a dialog is open.
class DialogOverlay : public QWidget {
    Q_OBJECT
public:
    explicit DialogOverlay(QWidget* parent = nullptr);

    // Shows dialog as the one of its kind (replacing and deleting an earlier one); takes ownership.
    void present(SheetDialog kind, AdaptiveDialog* dialog);
    // Closes and deletes the dialog of that kind, if open.
    void dismiss(SheetDialog kind);
    bool isOpen(SheetDialog kind) const;
    bool anyOpen() const;
    AdaptiveDialog* dialog(SheetDialog kind) const;
    // Closes the first open dialog of the Escape order; false when none was open.
    bool dismissForEscape();

    // The space passed down to the dialogs: the sheet's size.
    void setAvailableSize(QSizeF size);

signals:
    void openChanged(bool anyOpen);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Slot {
        QWidget* scrim = nullptr;
        AdaptiveDialog* dialog = nullptr;
    };

    Slot& slot(SheetDialog kind) { return slots_[static_cast<std::size_t>(kind)]; }
    const Slot& slot(SheetDialog kind) const { return slots_[static_cast<std::size_t>(kind)]; }
    void arrange();

    std::array<Slot, 6> slots_{};
    QSizeF available_;
};

} // namespace marlume
