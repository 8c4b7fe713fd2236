#pragma once

#include <QPoint>

#include <chrono>
#include <optional>

namespace marlume {

// A click on a tray item whose place on screen is unknown (StatusNotifier hosts do not tell it)
// reaches Marlume twice, in either order: as a press outside the panel, which would hide it, and
// as the item's activation, which toggles it. The two must make one toggle:
// - each activation shows where the item is; a later press there is the start of a click on the
//   item and hides nothing (its activation decides);
// - before any activation, a press may hide the panel; an activation that follows it closely
//   enough, with the pointer where the press was, is that press's click and changes nothing more.
class TrayClickFilter {
public:
    using Clock = std::chrono::steady_clock;
    // Long enough for a press held down before the release that activates the item.
    static constexpr std::chrono::milliseconds clickTime{2000};
    // How far from an earlier click a press still counts as on the item (half a tray icon).
    static constexpr int reach = 12;

    // A press outside the panel at position lands on the item, as far as is known.
    bool pressIsOnItem(QPoint position) const;
    // An outside press at position hid the panel.
    void pressHidPanel(QPoint position, Clock::time_point at);
    // A tray activation at position: true when it ends the press that already hid the panel.
    // Either way the press is forgotten, so it can end only one click.
    bool activationEndsHidingPress(QPoint position, Clock::time_point at);

private:
    struct Press {
        QPoint position;
        Clock::time_point at;
    };
    std::optional<Press> press_;
    std::optional<QPoint> item_;
};

} // namespace marlume
