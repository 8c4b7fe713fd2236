#pragma once

#include <QAbstractButton>
#include <QColor>

class QPalette;

namespace marlume {

// What a switch is painted with. The track is opaque, so the knob stands out from it however
// translucent the panel behind is; the outline in the text colour gives the off state its shape
// wherever the text itself reads.
struct SwitchColours {
    QColor track;
    QColor outline;
    QColor knob;
};
SwitchColours switchColours(const QPalette& palette, bool checked);

// A small on/off switch; its text is for accessibility only and is not drawn. It draws its track
// inside a margin that holds the focus ring, so the ring never merges with an on track.
class VisibilitySwitch : public QAbstractButton {
    Q_OBJECT
public:
    // Room around the track for the focus ring and the gap inside it.
    static constexpr double ringMargin = 3;

    explicit VisibilitySwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace marlume
