#pragma once

#include "ui/SheetDialog.h"

#include <QSizeF>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

namespace marlume {

class AdaptiveDialog;

// Opacity of the black scrim under each dialog.
double scrimOpacity(SheetDialog kind);

// Lays the sheet's dialogs over it, each on a full-size scrim, centred in the space available.
// It covers the sheet only while a dialog is open.
//
// Every dialog has one lifecycle here: it is presented, then dismissed exactly once, whatever
// closes it (its own button, Escape, a newer dialog of the same kind, the host going away). On
// dismissal the host forgets the dialog's unsaved state, emits AdaptiveDialog::dismissed so the
// dialog can run its own close rules, runs the presenter's onDismissed, and deletes the dialog
// once control is back in the event loop (it may be the one whose button was pressed).
class DialogOverlay : public QWidget {
    Q_OBJECT
public:
    explicit DialogOverlay(QWidget* parent = nullptr);
    ~DialogOverlay() override;

    // Shows dialog as the one of its kind, dismissing an earlier one first; takes ownership.
    // `subject` tells what the dialog is about (see SheetState::subject).
    void present(SheetDialog kind, AdaptiveDialog* dialog, std::function<void()> onDismissed = {},
                 std::string subject = {});
    // Dismisses the dialog of that kind, if open.
    void dismiss(SheetDialog kind);
    void dismissAll();
    bool isOpen(SheetDialog kind) const;
    bool anyOpen() const;
    AdaptiveDialog* dialog(SheetDialog kind) const;
    std::string subject(SheetDialog kind) const;

    // Whether the open dialog of that kind holds edits that closing would lose. Ignored for a
    // kind that is not open.
    void setDirty(SheetDialog kind, bool dirty);
    // Whether any open dialog holds such edits.
    bool anyDirty() const;

    // The space passed down to the dialogs: the sheet's size.
    void setAvailableSize(QSizeF size);

signals:
    void openChanged(bool anyOpen);
    void dirtyChanged(bool anyDirty);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Slot {
        QWidget* scrim = nullptr;
        AdaptiveDialog* dialog = nullptr;
        std::function<void()> onDismissed;
        std::string subject;
        bool dirty = false;
    };

    Slot& slot(SheetDialog kind) { return slots_[static_cast<std::size_t>(kind)]; }
    const Slot& slot(SheetDialog kind) const { return slots_[static_cast<std::size_t>(kind)]; }
    void arrange();

    std::array<Slot, stackingOrder.size()> slots_{};
    QSizeF available_;
    bool reportedDirty_ = false;
};

} // namespace marlume
