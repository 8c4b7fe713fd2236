#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

class QPainter;

namespace marlume {

// Height of `lines` lines of text in font.
double textHeight(const QFontMetricsF& metrics, int lines);

// Draws text wrapped into rect's width, at most maxLines lines, the last shown line ending in an
// ellipsis when text goes on; lines align horizontally as asked and the block is centred
// vertically in rect. `advance` is the text's one-line width in font, as measured before.
void drawWrappedText(QPainter& painter, const QFont& font, const QString& text, double advance,
                     const QRectF& rect, Qt::Alignment horizontal, int maxLines);

} // namespace marlume
