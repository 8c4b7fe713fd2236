#pragma once

#include <QString>

class QPainter;
class QRectF;
class QWidget;

namespace marlume {

// Width of the ring a focused control draws in the highlight colour.
inline constexpr double focusRingWidth = 2;

// Style sheet of a borderless symbol button whose keyboard focus shows as a ring; the transparent
// border keeps its size the same focused or not. extra is appended (for example, sub-controls).
QString borderlessButtonStyle(const QString& extra = {});

// Draws the focus ring just inside rect.
void drawFocusRing(QPainter& painter, const QWidget& widget, const QRectF& rect, double radius);

} // namespace marlume
