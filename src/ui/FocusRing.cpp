/*
 * Offers the same focus ring in two forms: a style sheet for tool buttons and a painter call for
 * widgets that draw themselves.
 */
#include "ui/FocusRing.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace marlume {

QString borderlessButtonStyle(const QString& extra) {
    return QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 5px; padding: 0; } "
                          "QToolButton:focus { border-color: palette(highlight); } ") +
           extra;
}

void drawFocusRing(QPainter& painter, const QWidget& widget, const QRectF& rect, double radius) {
    // A stroke is centred on its path: with width 2 the path moves in by 1, and the ring covers
    // the outer 2 units of rect without spilling over.
    const double inset = focusRingWidth / 2;
    QPainterPath ring;
    ring.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(ring, QPen(widget.palette().color(QPalette::Highlight), focusRingWidth));
    painter.restore();
}

} // namespace marlume
