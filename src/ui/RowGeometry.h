#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

namespace marlume {

// One-line advances of a row's texts, measured once per text and font size.
struct RowTextAdvances {
    double title = 0;
    double keys = 0;
};

// Where a row's parts go for a given row width.
struct RowLayout {
    QRectF title;
    QRectF keys;
    // Edit mode only: the pencil and the switch after the keys.
    QRectF edit;
    QRectF toggle;
    int titleLines = 1;
    int keysLines = 1;
    double height = 0;
};

// Sizes shared by the list's height estimate and the row's own drawing, so both agree.
class RowGeometry {
public:
    static constexpr double minimumHeight = 21;
    static constexpr double horizontalPadding = 6;
    static constexpr double verticalPadding = 2;
    static constexpr double spacing = 12;
    static constexpr double editButtonWidth = 14;
    static constexpr double toggleWidth = 26;
    static constexpr double toggleHeight = 15;
    static constexpr int maxLines = 2;

    RowGeometry(double fontSize, bool editing);

    // Titles in the system font, keys in the key symbol font (keysFont); each text is measured and
    // drawn in its own.
    const QFont& titleFont() const { return titleFont_; }
    const QFont& keysFont() const { return keysFont_; }
    double fontSize() const { return fontSize_; }
    bool editing() const { return editing_; }
    double titleAdvance(const QString& text) const { return titleMetrics_.horizontalAdvance(text); }
    double keysAdvance(const QString& text) const { return keysMetrics_.horizontalAdvance(text); }
    RowTextAdvances advances(const QString& title, const QString& keys) const {
        return {titleAdvance(title), keysAdvance(keys)};
    }

    // The keys frame, in English the keys text on one line raised to a whole point plus 2; as
    // narrow as the text in Korean; capped at 140 in edit mode and 160 otherwise.
    double keysFrameWidth(double keysAdvance) const;
    RowLayout layout(double rowWidth, const RowTextAdvances& advances) const;

private:
    double fontSize_;
    bool editing_;
    QFont titleFont_;
    QFont keysFont_;
    QFontMetricsF titleMetrics_;
    QFontMetricsF keysMetrics_;
};

} // namespace marlume
