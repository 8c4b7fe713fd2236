#pragma once

#include <Qt>

class QWidget;

namespace marlume {

// A 1-point line at half opacity between parts of the sheet: horizontal between stacked parts,
// vertical between side-by-side ones.
QWidget* makeDivider(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);

} // namespace marlume
