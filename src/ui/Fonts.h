#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace marlume {

// The system font at a size in points. A point is one logical pixel here, the unit every size of
// the views is given in, so fonts keep their proportion to the layout at any screen density.
QFont systemFont(double points, QFont::Weight weight = QFont::Normal);

// The system's monospaced font at a size in points.
QFont monospacedFont(double points);

// The dimmed text colour of secondary labels.
QColor secondaryTextColor(const QWidget& widget);

// Draws the widget's text in the secondary colour.
void useSecondaryTextColor(QWidget& widget);

// The primary text colour at an opacity, for fills over the translucent backing.
QColor primaryTint(const QWidget& widget, double opacity);

} // namespace marlume
