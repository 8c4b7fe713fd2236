#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace marlume {

// The system font at a size in points. A point is one logical pixel here, the unit every size of
// the views is given in, so fonts keep their proportion to the layout at any screen density.
QFont systemFont(double points, QFont::Weight weight = QFont::Normal);

// The font key texts are drawn and measured in: the installed family that has every modifier
// symbol (⌃ ⌥ ⇧ ⌘) and the arrows, so that "⌃⇧⌘3" does not mix glyphs of several families, with
// the system font behind it for the characters it lacks. The system font alone when no family
// has them all (said once on stderr).
QFont keysFont(double points);

// The family keysFont puts first; empty when no installed family has every key symbol.
QString keySymbolFamily();

// The system's monospaced font at a size in points.
QFont monospacedFont(double points);

// The dimmed text colour of secondary labels.
QColor secondaryTextColor(const QWidget& widget);

// Draws the widget's text in the secondary colour.
void useSecondaryTextColor(QWidget& widget);

// The primary text colour at an opacity, for fills over the translucent backing.
QColor primaryTint(const QWidget& widget, double opacity);

} // namespace marlume
