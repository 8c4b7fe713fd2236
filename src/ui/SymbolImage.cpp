/*
 * Paints an icon in a square of fixed side, placed within the widget by the given alignment.
 */
#include "ui/SymbolImage.h"

#include <QPainter>
#include <QStyle>

namespace marlume {

SymbolImage::SymbolImage(QIcon icon, int side, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent)
    , icon_(std::move(icon))
    , side_(side)
    , alignment_(alignment) {}

QSize SymbolImage::sizeHint() const {
    return {side_, side_};
}

QSize SymbolImage::minimumSizeHint() const {
    return sizeHint();
}

void SymbolImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Left and right alignment swap in a right-to-left layout, since alignedRect takes the
    // direction into account.
    const QRect area = QStyle::alignedRect(layoutDirection(), alignment_, sizeHint(), rect());
    icon_.paint(&painter, area, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace marlume
