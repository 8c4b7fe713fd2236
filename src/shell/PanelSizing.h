#pragma once

#include "ui/ColumnLayout.h"

#include <QRect>

#include <optional>

namespace marlume {

class ShortcutStore;

// The panel's size estimate for what the store displays now.
PanelSize preferredPanelSize(const ShortcutStore& store);

// The panel's frame in a screen's usable area: the preferred size, bounded by the area less 24
// points each way, hung from the top-right corner 12 points from the right edge and 6 below the top.
QRect panelFrame(const QRect& available, PanelSize preferred);

// Which height the panel takes: the estimate, or outside edit mode the content's measured height
// (at least 220) once the content has reported one for the current width.
class PanelSizing {
public:
    // The size to lay the panel out at. A width other than the last one discards the measured
    // height, which belonged to the old width.
    PanelSize sizeFor(PanelSize preferred, bool editing);

    // Keeps a measured content height that differs from the stored one (0 when none) by more
    // than 1 point; returns whether it was kept.
    bool acceptMeasuredHeight(double height);

    std::optional<double> contentHeight() const { return contentHeight_; }

private:
    std::optional<double> contentHeight_;
    double layoutWidth_ = 0;
};

} // namespace marlume
