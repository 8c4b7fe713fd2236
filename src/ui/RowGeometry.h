#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QString>

#include <array>
#include <string_view>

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
    double titleAdvance(const QString& text) const { return title_.metrics().horizontalAdvance(text); }
    double keysAdvance(const QString& text) const { return keys_.metrics().horizontalAdvance(text); }
    RowTextAdvances advances(const QString& title, const QString& keys) const {
        return {titleAdvance(title), keysAdvance(keys)};
    }
    // Quick measures for rows that are not built: the sum of the characters' own advances in each
    // text's font, without shaping. They tell one line from two for nearly every text; a row is
    // measured exactly when it is built.
    RowTextAdvances estimatedAdvances(std::string_view title, std::string_view keys) const {
        return {title_.estimate(title), keys_.estimate(keys)};
    }

    // The keys frame, in English the keys text on one line raised to a whole point plus 2; as
    // narrow as the text in Korean; capped at 140 in edit mode and 160 otherwise.
    double keysFrameWidth(double keysAdvance) const;
    RowLayout layout(double rowWidth, const RowTextAdvances& advances) const;
    // layout(...).height, without placing the parts.
    double rowHeight(double rowWidth, const RowTextAdvances& advances) const;

private:
    // A font's metrics with the advances of single characters, measured as estimates meet them.
    class CharacterAdvances {
    public:
        explicit CharacterAdvances(const QFont& font);
        const QFontMetricsF& metrics() const { return metrics_; }
        double estimate(std::string_view utf8) const;

    private:
        double advance(char32_t character) const;
        QFontMetricsF metrics_;
        // Negative while unknown.
        mutable std::array<double, 128> ascii_;
        mutable QHash<char32_t, double> others_;
    };
    struct Lines {
        int title = 1;
        int keys = 1;
        double titleWidth = 0;
        double keysWidth = 0;
    };
    Lines lines(double rowWidth, const RowTextAdvances& advances) const;
    double heightFor(const Lines& lines) const;

    double fontSize_;
    bool editing_;
    QFont titleFont_;
    QFont keysFont_;
    CharacterAdvances title_;
    CharacterAdvances keys_;
    // Row height by the line counts of title and keys.
    std::array<std::array<double, maxLines>, maxLines> heights_{};
};

} // namespace marlume
