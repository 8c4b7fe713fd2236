/*
 * Reports a push button size wide enough for its text plus padding on both sides, and gives
 * layouts that same size as the minimum.
 */
#include "ui/TextButton.h"

#include <QFontMetrics>

#include <algorithm>

namespace marlume {

TextButton::TextButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {}

QSize TextButton::sizeHint() const {
    QSize size = QPushButton::sizeHint();
    size.setWidth(std::max(size.width(), fontMetrics().horizontalAdvance(text()) + 2 * sidePadding));
    return size;
}

QSize TextButton::minimumSizeHint() const {
    return sizeHint();
}

} // namespace marlume
