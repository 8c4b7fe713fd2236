/*
 * Draws a pencil icon centred in a button of fixed size. The icon is made at the first paint and
 * kept until the palette changes, when it is dropped so that the next paint makes it again in the
 * new colour.
 */
#include "ui/PencilButton.h"

#include "ui/Fonts.h"
#include "ui/RowGeometry.h"
#include "ui/Symbols.h"

#include <QEvent>
#include <QPainter>

namespace marlume {

namespace {
// The symbol at the size of an 11-point font.
constexpr int symbolSize = 11;
} // namespace

PencilButton::PencilButton(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

QSize PencilButton::sizeHint() const {
    return QSize(static_cast<int>(RowGeometry::editButtonWidth),
                 static_cast<int>(RowGeometry::editButtonWidth));
}

void PencilButton::paintEvent(QPaintEvent*) {
    if (icon_.isNull())
        icon_ = symbolIcon(Symbol::Pencil, secondaryTextColor(*this));
    QPainter painter(this);
    QRect target(0, 0, symbolSize, symbolSize);
    target.moveCenter(rect().center());
    // With no bezel to draw pressed, the icon's mode is what tells a held button apart.
    icon_.paint(&painter, target, Qt::AlignCenter, isDown() ? QIcon::Active : QIcon::Normal);
}

void PencilButton::changeEvent(QEvent* event) {
    // The secondary colour follows the palette.
    if (event->type() == QEvent::PaletteChange)
        icon_ = QIcon();
    QAbstractButton::changeEvent(event);
}

} // namespace marlume
