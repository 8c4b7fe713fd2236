#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace marlume {

// Height of `lines` lines of text in font.
double textHeight(const QFontMetricsF& metrics, int lines);

// A text shaped once on one line in a font: its width (what QFontMetricsF::horizontalAdvance says)
// and the laid-out line, which draws again without shaping the text anew.
struct ShapedLine {
    double advance = 0;
    // The line's baseline lies this far below its top (the tallest of the fonts it uses).
    double ascent = 0;
    std::shared_ptr<const QTextLayout> layout;
};

ShapedLine shapeLine(const QString& text, const QFont& font);

// Draws text wrapped into rect's width, at most maxLines lines, the last shown line ending in an
// ellipsis when text goes on; lines align horizontally as asked and the block is centred
// vertically in rect. `shaped` is the text shaped on one line in font: a text that fits is drawn
// from its glyphs.
void drawWrappedText(QPainter& painter, const QFont& font, const QString& text, const ShapedLine& shaped,
                     const QRectF& rect, Qt::Alignment horizontal, int maxLines);

} // namespace marlume
