#pragma once

#include <QIcon>

namespace marlume {

// The tray icon: the four gesture modifiers ⇧ ⌃ / ⌥ ⌘ in a 2-by-2 grid, 21 by 21 points, in the
// palette's text colour (the stand-in for a template image, which Linux trays do not tint).
QIcon statusIcon();

} // namespace marlume
