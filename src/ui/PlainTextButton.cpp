/*
 * Draws a button as centred text, sized from the same font it is painted with, and adds a ring
 * while it has the focus.
 */
#include "ui/PlainTextButton.h"

#include "ui/FocusRing.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace marlume {

PlainTextButton::PlainTextButton(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click does not take the focus from another widget.
    setFocusPolicy(Qt::TabFocus);
}

QSize PlainTextButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up so that a fractional width is not cut: 41.3 becomes 42, plus 4.
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 4,
                 static_cast<int>(std::ceil(metrics.height())) + 2);
}

void PlainTextButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor colour = secondaryTextColor(*this);
    if (isDown())
        colour = palette().color(QPalette::WindowText);
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus())
        drawFocusRing(painter, *this, QRectF(rect()), 3);
}

} // namespace marlume
