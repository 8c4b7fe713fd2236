#include "ui/DialogOverlay.h"

#include "ui/AdaptiveDialog.h"
#include "ui/SheetMeasurements.h"

#include <QPainter>
#include <QPainterPath>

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
    hide();
}

void DialogOverlay::present(SheetDialog kind, AdaptiveDialog* dialog) {
    const bool wasOpen = anyOpen();
    Slot& entry = slot(kind);
    delete entry.dialog;
    if (entry.scrim == nullptr)
        entry.scrim = new Scrim(scrimOpacity(kind), this);
    entry.dialog = dialog;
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
    Slot& entry = slot(kind);
    if (entry.dialog == nullptr)
        return;
    delete entry.dialog;
    entry.dialog = nullptr;
    entry.scrim->hide();
    if (!anyOpen()) {
        hide();
        emit openChanged(false);
    }
}

bool DialogOverlay::isOpen(SheetDialog kind) const {
    return slot(kind).dialog != nullptr;
}

bool DialogOverlay::anyOpen() const {
    for (const Slot& entry : slots_) {
        if (entry.dialog != nullptr)
            return true;
    }
    return false;
}

AdaptiveDialog* DialogOverlay::dialog(SheetDialog kind) const {
    return slot(kind).dialog;
}

bool DialogOverlay::dismissForEscape() {
    for (const SheetDialog kind : escapeOrder) {
        if (isOpen(kind)) {
            dismiss(kind);
            return true;
        }
    }
    return false;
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
        entry.scrim->raise();
        entry.dialog->setAvailableSize(available_);
        entry.dialog->raise();
    }
}

} // namespace marlume
