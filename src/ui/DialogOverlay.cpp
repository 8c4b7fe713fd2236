/*
 * Keeps one slot for each dialog kind, indexed by the enum value, which must therefore stay below
 * stackingOrder's size. Presenting fills the slot and shows the dialog above its scrim; dismissing
 * empties the slot before telling anyone. The slots' dirty flags are combined into one state, and
 * dirtyChanged is emitted when that combined state flips.
 */
#include "ui/DialogOverlay.h"

#include "ui/AdaptiveDialog.h"
#include "ui/SheetMeasurements.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace marlume {

namespace {

constexpr double sheetCornerRadius = 12;

// A black veil over the sheet, inside its rounded corners; it takes the clicks so nothing
// underneath reacts.
class Scrim : public QWidget {
public:
    Scrim(double opacity, QWidget* parent)
        : QWidget(parent)
        , opacity_(opacity) {
        // Without a system background, the corners outside the rounded path keep showing what lies
        // beneath.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), sheetCornerRadius, sheetCornerRadius);
        painter.fillPath(path, QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity_)));
    }

private:
    double opacity_;
};

} // namespace

double scrimOpacity(SheetDialog kind) {
    return kind == SheetDialog::ResetConfirmation ? 0.15 : 0.12;
}

DialogOverlay::DialogOverlay(QWidget* parent)
    : QWidget(parent)
    , available_(defaultDialogSize) {
    setObjectName(QStringLiteral("dialog-overlay"));
    // Hidden explicitly, so showing the parent does not bring up an empty overlay.
    hide();
}

DialogOverlay::~DialogOverlay() {
    // Blocked: nobody listens to a host that is going away, but every dialog still hears its end.
    blockSignals(true);
    // The presenters' onDismissed callbacks still run here, so whatever they capture must be alive
    // at this point.
    dismissAll();
}

void DialogOverlay::present(SheetDialog kind, AdaptiveDialog* dialog, std::function<void()> onDismissed,
                            std::string subject) {
    const bool wasOpen = anyOpen();
    dismiss(kind);
    Slot& entry = slot(kind);
    // Made on first use and kept; dismissing a dialog just hides its scrim for the next one.
    if (entry.scrim == nullptr)
        entry.scrim = new Scrim(scrimOpacity(kind), this);
    entry.dialog = dialog;
    entry.onDismissed = std::move(onDismissed);
    entry.subject = std::move(subject);
    entry.dirty = false;
    // Changing the parent hides a widget, so show() has to come after this.
    dialog->setParent(this);
    arrange();
    entry.scrim->show();
    dialog->show();
    show();
    raise();
    dialog->setFocus();
    if (!wasOpen)
        emit openChanged(true);
}

void DialogOverlay::dismiss(SheetDialog kind) {
    // slots_ is a fixed array, so this reference stays valid even if a callback presents or
    // dismisses dialogs.
    Slot& entry = slot(kind);
    if (entry.dialog == nullptr)
        return;
    // Empty the slot first, so whatever the dismissal notifications do sees it closed and a
    // second dismissal from inside them does nothing.
    AdaptiveDialog* dialog = std::exchange(entry.dialog, nullptr);
    std::function<void()> onDismissed = std::exchange(entry.onDismissed, nullptr);
    entry.subject.clear();
    entry.dirty = false;
    entry.scrim->hide();
    dialog->hide();
    emit dialog->dismissed();
    dialog->deleteLater();
    if (onDismissed)
        onDismissed();
    // The slot's flag is already false; this call recomputes the combined state and emits
    // dirtyChanged(false) if no other dialog is dirty.
    setDirty(kind, false);
    // Asked after onDismissed, which may have presented another dialog; the overlay then stays
    // visible.
    if (!anyOpen()) {
        hide();
        emit openChanged(false);
    }
}

void DialogOverlay::dismissAll() {
    for (const SheetDialog kind : stackingOrder)
        dismiss(kind);
}

bool DialogOverlay::isOpen(SheetDialog kind) const {
    return slot(kind).dialog != nullptr;
}

bool DialogOverlay::anyOpen() const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const Slot& entry) { return entry.dialog != nullptr; });
}

AdaptiveDialog* DialogOverlay::dialog(SheetDialog kind) const {
    return slot(kind).dialog;
}

std::string DialogOverlay::subject(SheetDialog kind) const {
    return slot(kind).subject;
}

// With two dirty dialogs, clearing one emits nothing; clearing the second emits
// dirtyChanged(false).
void DialogOverlay::setDirty(SheetDialog kind, bool dirty) {
    Slot& entry = slot(kind);
    if (entry.dialog != nullptr)
        entry.dirty = dirty;
    const bool any = anyDirty();
    if (any == reportedDirty_)
        return;
    // Stored before the signal, so a receiver that calls setDirty again compares with the new
    // state.
    reportedDirty_ = any;
    emit dirtyChanged(any);
}

bool DialogOverlay::anyDirty() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& entry) { return entry.dirty; });
}

void DialogOverlay::setAvailableSize(QSizeF size) {
    available_ = size;
    arrange();
}

void DialogOverlay::resizeEvent(QResizeEvent*) {
    arrange();
}

void DialogOverlay::arrange() {
    // Slots are kept in stacking order, so raising them in turn leaves the last kind on top.
    for (const Slot& entry : slots_) {
        if (entry.dialog == nullptr)
            continue;
        entry.scrim->setGeometry(rect());
        // Raised before its own dialog but after earlier slots, so a later kind's scrim also
        // covers the dialogs below it.
        entry.scrim->raise();
        entry.dialog->setAvailableSize(available_);
        entry.dialog->raise();
    }
}

} // namespace marlume
