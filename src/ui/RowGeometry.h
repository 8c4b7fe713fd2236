#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <optional>

namespace marlume {

// Width of the keys column in an English interface: the keys text on one line in the system font
// at fontSize, raised to a whole point plus 2, capped at 140 in edit mode and 160 otherwise.
// Absent in a Korean interface, where the column is only as wide as its text.
std::optional<double> keysColumnWidth(const QString& keys, double fontSize, bool editing);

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

    const QFont& font() const { return font_; }
    double fontSize() const { return fontSize_; }
    bool editing() const { return editing_; }
    double advance(const QString& text) const { return metrics_.horizontalAdvance(text); }
    RowTextAdvances advances(const QString& title, const QString& keys) const {
        return {advance(title), advance(keys)};
    }

    // The keys frame: fixed from the measured width in English, as narrow as the text otherwise;
    // capped either way.
    double keysFrameWidth(double keysAdvance) const;
    RowLayout layout(double rowWidth, const RowTextAdvances& advances) const;

private:
    double fontSize_;
    bool editing_;
    QFont font_;
    QFontMetricsF metrics_;
};

} // namespace marlume
