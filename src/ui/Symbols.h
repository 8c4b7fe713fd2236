#pragma once

#include <QColor>
#include <QIcon>

namespace marlume {

// The few symbol images the views show.
enum class Symbol { MagnifyingGlass, XMark, XMarkCircleFill, EllipsisCircle, Pencil };

// The desktop theme's icon for the symbol, or a drawn one in the given colour when the theme has
// none, looked up when the icon is first drawn. The pencil is always drawn, so it keeps the colour
// it is given.
QIcon symbolIcon(Symbol symbol, const QColor& colour);

} // namespace marlume
