#include "ui/RowGeometry.h"

#include "model/Language.h"
#include "model/Utf8.h"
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

RowGeometry::CharacterAdvances::CharacterAdvances(const QFont& font)
    : metrics_(font) {
    ascii_.fill(-1);
}

double RowGeometry::CharacterAdvances::advance(char32_t character) const {
    if (character < ascii_.size()) {
        double& known = ascii_[character];
        if (known < 0)
            known = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(character)));
        return known;
    }
    auto found = others_.constFind(character);
    if (found == others_.constEnd()) {
        const char32_t text[] = {character};
        found = others_.insert(character, metrics_.horizontalAdvance(QString::fromUcs4(text, 1)));
    }
    return *found;
}

double RowGeometry::CharacterAdvances::estimate(std::string_view utf8) const {
    // Every row of a long list is estimated at start-up, and most characters are ASCII: those are
    // read straight from the table, without decoding or a call.
    double sum = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[offset]);
        if (byte < ascii_.size() && ascii_[byte] >= 0) {
            sum += ascii_[byte];
            ++offset;
        } else {
            sum += advance(nextCodePoint(utf8, offset));
        }
    }
    return sum;
}

RowGeometry::RowGeometry(double fontSize, bool editing)
    : fontSize_(fontSize)
    , editing_(editing)
    , titleFont_(systemFont(fontSize))
    , keysFont_(marlume::keysFont(fontSize))
    , title_(titleFont_)
    , keys_(keysFont_) {
    for (int titleLines = 1; titleLines <= maxLines; ++titleLines) {
        for (int keysLines = 1; keysLines <= maxLines; ++keysLines) {
            double contentHeight =
                std::max(textHeight(title_.metrics(), titleLines), textHeight(keys_.metrics(), keysLines));
            if (editing_)
                contentHeight = std::max(contentHeight, toggleHeight);
            heights_[static_cast<std::size_t>(titleLines - 1)][static_cast<std::size_t>(keysLines - 1)] =
                std::max(minimumHeight, std::ceil(contentHeight + 2 * verticalPadding));
        }
    }
}

double RowGeometry::keysFrameWidth(double keysAdvance) const {
    if (isKorean())
        return std::min(std::ceil(keysAdvance), keysCap(editing_));
    return widthForAdvance(keysAdvance, editing_);
}

RowGeometry::Lines RowGeometry::lines(double rowWidth, const RowTextAdvances& advances) const {
    Lines result;
    const double inner = std::max(rowWidth - 2 * horizontalPadding, 0.0);
    result.keysWidth = keysFrameWidth(advances.keys);
    const double trailing = editing_ ? spacing + editButtonWidth + spacing + toggleWidth : 0;
    result.titleWidth = std::max(inner - result.keysWidth - spacing - trailing, 0.0);
    result.title = linesFor(advances.title, result.titleWidth);
    result.keys = linesFor(advances.keys, result.keysWidth);
    return result;
}

double RowGeometry::heightFor(const Lines& lines) const {
    return heights_[static_cast<std::size_t>(lines.title - 1)][static_cast<std::size_t>(lines.keys - 1)];
}

double RowGeometry::rowHeight(double rowWidth, const RowTextAdvances& advances) const {
    return heightFor(lines(rowWidth, advances));
}

RowLayout RowGeometry::layout(double rowWidth, const RowTextAdvances& advances) const {
    const Lines parts = lines(rowWidth, advances);
    RowLayout result;
    result.titleLines = parts.title;
    result.keysLines = parts.keys;
    result.height = heightFor(parts);

    const double top = verticalPadding;
    const double bodyHeight = result.height - 2 * verticalPadding;
    double x = horizontalPadding;
    result.title = QRectF(x, top, parts.titleWidth, bodyHeight);
    x += parts.titleWidth + spacing;
    result.keys = QRectF(x, top, parts.keysWidth, bodyHeight);
    x += parts.keysWidth;
    if (editing_) {
        x += spacing;
        result.edit = QRectF(x, top + (bodyHeight - editButtonWidth) / 2, editButtonWidth, editButtonWidth);
        x += editButtonWidth + spacing;
        result.toggle = QRectF(x, top + (bodyHeight - toggleHeight) / 2, toggleWidth, toggleHeight);
    }
    return result;
}

} // namespace marlume
