#pragma once

#include "model/Shortcut.h"

#include <QString>

namespace marlume {

// How a settings slider's positions map onto a preference. Positions count steps from the
// minimum; values are worked out in whole units (hundredths for the opacity) so that a snapped
// value is the exact decimal it looks like: 0.40, not 0.39999999999999997.
struct SliderScale {
    int minimum;
    int maximum;
    int step;
    double unitsPerValue = 1;

    int positions() const { return (maximum - minimum) / step; }
    // The nearest position of a value, within the slider's range.
    int position(double value) const;
    double value(int position) const;
};

inline constexpr SliderScale fontSizeScale{11, 20, 1};
inline constexpr SliderScale columnWidthScale{-60, 100, 10};
inline constexpr SliderScale rowSpacingScale{0, 12, 1};
inline constexpr SliderScale opacityScale{35, 100, 5, 100};

// The value texts beside the sliders. Numbers are cut toward zero; a value a rounding error
// below a whole number counts as that number.
QString pointsText(double points);
// "Default" at 0, otherwise points.
QString columnWidthText(double delta);
QString percentText(double fraction);

// The preview box's width: the width offered less the screen's padding, at least 180, at most
// 330 plus the column width change.
double previewBoxWidth(double availableWidth, double columnWidthDelta);

// The appearance defaults with the tray icon and keyboard sequence settings of `current`.
AppPreferences appearanceReset(const AppPreferences& current);

} // namespace marlume
