#include "ui/RowGeometry.h"

#include "model/Language.h"
#include "ui/Fonts.h"
#include "ui/WrappedText.h"

#include <algorithm>
#include <cmath>

namespace marlume {

namespace {

double keysCap(bool editing) {
    return editing ? 140 : 160;
}

double widthForAdvance(double advance, bool editing) {
    return std::min(std::ceil(advance) + 2, keysCap(editing));
}

int linesFor(double advance, double width) {
    return advance <= width ? 1 : RowGeometry::maxLines;
}

} // namespace

RowGeometry::RowGeometry(double fontSize, bool editing)
    : fontSize_(fontSize)
    , editing_(editing)
    , titleFont_(systemFont(fontSize))
    , keysFont_(marlume::keysFont(fontSize))
    , titleMetrics_(titleFont_)
    , keysMetrics_(keysFont_) {}

double RowGeometry::keysFrameWidth(double keysAdvance) const {
    if (isKorean())
        return std::min(std::ceil(keysAdvance), keysCap(editing_));
    return widthForAdvance(keysAdvance, editing_);
}

RowLayout RowGeometry::layout(double rowWidth, const RowTextAdvances& advances) const {
    RowLayout result;
    const double inner = std::max(rowWidth - 2 * horizontalPadding, 0.0);
    const double keysWidth = keysFrameWidth(advances.keys);
    const double trailing = editing_ ? spacing + editButtonWidth + spacing + toggleWidth : 0;
    const double titleWidth = std::max(inner - keysWidth - spacing - trailing, 0.0);

    result.titleLines = linesFor(advances.title, titleWidth);
    result.keysLines = linesFor(advances.keys, keysWidth);
    double contentHeight =
        std::max(textHeight(titleMetrics_, result.titleLines), textHeight(keysMetrics_, result.keysLines));
    if (editing_)
        contentHeight = std::max(contentHeight, toggleHeight);
    result.height = std::max(minimumHeight, std::ceil(contentHeight + 2 * verticalPadding));

    const double top = verticalPadding;
    const double bodyHeight = result.height - 2 * verticalPadding;
    double x = horizontalPadding;
    result.title = QRectF(x, top, titleWidth, bodyHeight);
    x += titleWidth + spacing;
    result.keys = QRectF(x, top, keysWidth, bodyHeight);
    x += keysWidth;
    if (editing_) {
        x += spacing;
        result.edit = QRectF(x, top + (bodyHeight - editButtonWidth) / 2, editButtonWidth, editButtonWidth);
        x += editButtonWidth + spacing;
        result.toggle = QRectF(x, top + (bodyHeight - toggleHeight) / 2, toggleWidth, toggleHeight);
    }
    return result;
}

} // namespace marlume
