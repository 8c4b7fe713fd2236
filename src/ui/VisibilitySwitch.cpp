/*
 * Sizes and paints an on/off switch by hand. Each paint asks switchColours for the colours of the
 * current palette and checked state, so no colour is stored that could go stale. Track, knob and
 * focus ring are drawn in that order, with the track inset by ringMargin, which sizeHint adds on
 * top of the row's toggle size.
 */
#include "ui/VisibilitySwitch.h"

#include "ui/FocusRing.h"
#include "ui/RowGeometry.h"

#include <QPainter>
#include <QPainterPath>

namespace marlume {

namespace {

// How far the off track goes from the window colour towards the text colour: far enough that a
// white knob keeps a 3:1 contrast on light and dark palettes alike.
constexpr double offTrackShade = 0.5;
constexpr double outlineOpacity = 0.55;
constexpr double disabledOpacity = 0.4;

// Moves each channel linearly: from 0.2 to 0.8 by 0.5 gives 0.5. Alpha is not carried over, so the
// result is opaque.
QColor mix(const QColor& from, const QColor& to, double amount) {
    const auto channel = [amount](double a, double b) { return a + (b - a) * amount; };
    return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
                            static_cast<float>(channel(from.greenF(), to.greenF())),
                            static_cast<float>(channel(from.blueF(), to.blueF())));
}

} // namespace

SwitchColours switchColours(const QPalette& palette, bool checked) {
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    SwitchColours colours;
    colours.track = checked ? palette.color(QPalette::Highlight) : mix(window, text, offTrackShade);
    // Matters for the highlight colour, which a palette may make translucent.
    colours.track.setAlphaF(1);
    colours.outline = text;
    colours.outline.setAlphaF(static_cast<float>(outlineOpacity));
    colours.knob = Qt::white;
    return colours;
}

VisibilitySwitch::VisibilitySwitch(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize VisibilitySwitch::sizeHint() const {
    return QSize(static_cast<int>(RowGeometry::toggleWidth + 2 * ringMargin),
                 static_cast<int>(RowGeometry::toggleHeight + 2 * ringMargin));
}

void VisibilitySwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    const SwitchColours colours = switchColours(palette(), isChecked());
    // The extra half pixel centres the 1-pixel outline on pixel centres: with a margin of 3 it
    // covers 3 to 4 and stays sharp.
    const QRectF track =
        QRectF(rect()).adjusted(ringMargin + 0.5, ringMargin + 0.5, -ringMargin - 0.5, -ringMargin - 0.5);
    const double radius = track.height() / 2;
    QPainterPath path;
    path.addRoundedRect(track, radius, radius);
    painter.fillPath(path, colours.track);
    painter.strokePath(path, QPen(colours.outline, 1));

    const double knob = track.height() - 4;
    // The knob is 4 less than the track's height, which leaves a gap of 2 above, below and at the
    // end where it rests.
    const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(QPen(colours.outline, 0.75));
    painter.setBrush(colours.knob);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (hasFocus())
        drawFocusRing(painter, *this, QRectF(rect()), radius + ringMargin);
}

} // namespace marlume
