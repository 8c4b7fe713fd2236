#include "ui/WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <vector>

namespace marlume {

double textHeight(const QFontMetricsF& metrics, int lines) {
    return metrics.height() + (lines - 1) * metrics.lineSpacing();
}

namespace {

struct Line {
    QString text;
    double width;
};

std::vector<Line> breakLines(const QFont& font, const QFontMetricsF& metrics, const QString& text,
                             double advance, double width, int maxLines) {
    // Text that fits by the measure the row geometry uses stays on one line: the line breaker
    // measures fallback glyphs (such as the modifier symbols under a CJK font) slightly wider.
    if (advance <= width)
        return {{text, advance}};

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (static_cast<int>(lines.size()) == maxLines - 1) {
            // The last line we may show takes the rest of the text, shortened to fit.
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            lines.push_back({shown, metrics.horizontalAdvance(shown)});
            break;
        }
        const QString part = text.mid(line.textStart(), line.textLength());
        lines.push_back({part, line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

} // namespace

ShapedLine shapeLine(const QString& text, const QFont& font) {
    auto layout = std::make_shared<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setNumColumns(static_cast<int>(text.size()));
    layout->endLayout();
    ShapedLine shaped;
    if (line.isValid()) {
        shaped.advance = line.horizontalAdvance();
        shaped.ascent = line.ascent();
        shaped.layout = std::move(layout);
    }
    return shaped;
}

void drawWrappedText(QPainter& painter, const QFont& font, const QString& text, const ShapedLine& shaped,
                     const QRectF& rect, Qt::Alignment horizontal, int maxLines) {
    const QFontMetricsF metrics(font);
    const double advance = shaped.advance;
    if (shaped.layout && advance <= rect.width()) {
        // The line breaker below would keep the text whole: draw the glyphs shaped before, on the
        // baseline drawText would use.
        const double x = (horizontal & Qt::AlignRight) ? rect.right() - advance : rect.left();
        const double baseline = rect.top() + (rect.height() - textHeight(metrics, 1)) / 2 + metrics.ascent();
        shaped.layout->draw(&painter, QPointF(x, baseline - shaped.ascent));
        return;
    }
    const std::vector<Line> lines = breakLines(font, metrics, text, advance, rect.width(), maxLines);

    const double blockHeight = textHeight(metrics, static_cast<int>(lines.size()));
    double y = rect.top() + (rect.height() - blockHeight) / 2 + metrics.ascent();
    painter.setFont(font);
    for (const Line& line : lines) {
        double x = rect.left();
        if (horizontal & Qt::AlignRight)
            x = rect.right() - line.width;
        painter.drawText(QPointF(x, y), line.text);
        y += metrics.lineSpacing();
    }
}

} // namespace marlume
