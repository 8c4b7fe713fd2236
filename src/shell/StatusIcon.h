#pragma once

#include <QIcon>

namespace marlume {

// The tray icon: the four gesture modifiers ⇧ ⌃ / ⌥ ⌘ in a 2-by-2 grid, 21 by 21 points, light
// glyphs on a dark rounded badge. Linux tray hosts do not tint icons to their bar, and a plain
// glyph in one colour vanishes on a bar of that colour; the badge shows on light and dark bars.
QIcon statusIcon();

} // namespace marlume
