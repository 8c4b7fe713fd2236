/*
 * Estimates the panel's size from the store, replaces the estimated height with a measured one
 * when that applies, and fits a size into the screen's usable area.
 */
#include "shell/PanelSizing.h"

#include "store/ShortcutStore.h"

#include <algorithm>
#include <cmath>

namespace marlume {

namespace {

constexpr int edgeInset = 24;
constexpr int rightMargin = 12;
constexpr int topMargin = 6;
constexpr double minimumMeasuredPanelHeight = 220;
constexpr double measuredHeightTolerance = 1;

} // namespace

PanelSize preferredPanelSize(const ShortcutStore& store) {
    if (store.editing()) {
        return preferredPanelSize(true, {}, 0);
    }
    return preferredPanelSize(false, store.displayedRowCounts(), store.currentPreferences().columnWidthDelta);
}

QRect panelFrame(const QRect& available, PanelSize preferred) {
    const int width = std::min(available.width() - edgeInset, static_cast<int>(std::lround(preferred.width)));
    const int height =
        std::min(available.height() - edgeInset, static_cast<int>(std::lround(preferred.height)));
    // QRect's right() is the last pixel inside, hence the + 1: an area 1920 wide from 0 and a
    // width of 400 give x = 1920 - 12 - 400 = 1508.
    return {available.right() + 1 - rightMargin - width, available.top() + topMargin, width, height};
}

PanelSize PanelSizing::sizeFor(PanelSize preferred, bool editing) {
    // A NaN width never equals the last one, so it too discards the measurement.
    if (!(preferred.width == layoutWidth_)) {
        contentHeight_.reset();
        layoutWidth_ = preferred.width;
    }
    // Editing ignores the measured height without discarding it, so it applies again afterwards if
    // the width has not changed.
    if (!editing && contentHeight_) {
        return {preferred.width, std::max(*contentHeight_, minimumMeasuredPanelHeight)};
    }
    return preferred;
}

bool PanelSizing::acceptMeasuredHeight(double height) {
    // With 300 stored, 301 is refused and 301.5 kept; NaN and infinity are refused whatever is
    // stored.
    if (!std::isfinite(height) || std::abs(height - contentHeight_.value_or(0)) <= measuredHeightTolerance) {
        return false;
    }
    contentHeight_ = height;
    return true;
}

} // namespace marlume
