/*
 * Pairs tray activations with outside presses by time and pointer position, keeping one pending
 * press and the latest activation's position.
 */
#include "shell/TrayClickFilter.h"

#include <cstdlib>
#include <utility>

namespace marlume {

namespace {
// Each axis is tested alone: offsets of 12 and 12 are near, 13 and 0 are not.
bool near(QPoint a, QPoint b) {
    return std::abs(a.x() - b.x()) <= TrayClickFilter::reach &&
           std::abs(a.y() - b.y()) <= TrayClickFilter::reach;
}
} // namespace

bool TrayClickFilter::pressIsOnItem(QPoint position) const {
    return item_ && near(*item_, position);
}

void TrayClickFilter::pressHidPanel(QPoint position, Clock::time_point at) {
    press_ = Press{position, at};
}

bool TrayClickFilter::activationEndsHidingPress(QPoint position, Clock::time_point at) {
    item_ = position;
    const std::optional<Press> press = std::exchange(press_, std::nullopt);
    return press && at >= press->at && at - press->at <= clickTime && near(press->position, position);
}

} // namespace marlume
