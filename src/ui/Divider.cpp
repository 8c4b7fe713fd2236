/*
 * A plain child widget one pixel thick, its filled background forming the line.
 */
#include "ui/Divider.h"

#include "ui/Fonts.h"

#include <QWidget>

namespace marlume {

QWidget* makeDivider(QWidget* parent, Qt::Orientation orientation) {
    auto* divider = new QWidget(parent);
    if (orientation == Qt::Horizontal)
        divider->setFixedHeight(1);
    else
        divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    // The tint comes from the parent's palette, so parent must not be null; the alpha works out at
    // 0.1.
    palette.setColor(QPalette::Window, primaryTint(*parent, 0.5 * 0.2));
    divider->setPalette(palette);
    return divider;
}

} // namespace marlume
