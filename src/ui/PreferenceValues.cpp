/*
 * Converts preference values to slider positions and display texts, and works out the preview
 * width and the reset of the appearance.
 */
#include "ui/PreferenceValues.h"

#include "ui/Localized.h"

#include <algorithm>
#include <cmath>

namespace marlume {

namespace {

constexpr double screenPadding = 28;
constexpr double minimumPreviewWidth = 180;
constexpr double basePreviewWidth = 330;
// Far below any step of the sliders, far above the error of a decimal in a double.
constexpr double wholeNumberTolerance = 1e-9;

// Drops the fraction, but first snaps to a whole number within the tolerance: 0.29 * 100 is
// slightly below 29 in a double and would otherwise show as 28.
long long truncatedTowardZero(double value) {
    if (!std::isfinite(value))
        return 0;
    const double nearest = std::round(value);
    if (std::abs(value - nearest) < wholeNumberTolerance)
        return static_cast<long long>(nearest);
    return static_cast<long long>(std::trunc(value));
}

} // namespace

int SliderScale::position(double value) const {
    const double units = value * unitsPerValue;
    // A value that is not finite has no defined rounding, so it goes to position 0. Clamping comes
    // before the cast to int, so a huge step count cannot overflow it.
    const long long steps = std::isfinite(units) ? std::llround((units - minimum) / step) : 0;
    return static_cast<int>(std::clamp<long long>(steps, 0, positions()));
}

double SliderScale::value(int position) const {
    const int clampedPosition = std::clamp(position, 0, positions());
    return static_cast<double>(minimum + clampedPosition * step) / unitsPerValue;
}

QString pointsText(double points) {
    return QString::number(truncatedTowardZero(points)) + QStringLiteral(" pt");
}

QString columnWidthText(double delta) {
    if (delta == 0)
        return localizedText("Default", "기본");
    return pointsText(delta);
}

QString percentText(double fraction) {
    return QString::number(truncatedTowardZero(fraction * 100)) + QStringLiteral("%");
}

double previewBoxWidth(double availableWidth, double columnWidthDelta) {
    // With no delta, 600 available gives 330, 300 gives 244 and 200 gives 180. The upper limit is
    // applied last, so a delta below -150 goes under the minimum.
    return std::min(std::max(availableWidth - 2 * screenPadding, minimumPreviewWidth),
                    basePreviewWidth + columnWidthDelta);
}

AppPreferences appearanceReset(const AppPreferences& current) {
    // Starts from the defaults, so a preference not copied here is reset.
    AppPreferences reset;
    reset.shortcutEnabled = current.shortcutEnabled;
    reset.showMenuBarIcon = current.showMenuBarIcon;
    return reset;
}

} // namespace marlume
