#pragma once

#include <QString>

namespace marlume {

// The reverse-DNS name of the desktop entry, the icons and the autostart entry.
QString applicationId();
// "Marlume 0.1.0"
QString versionText();

} // namespace marlume
