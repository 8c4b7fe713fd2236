/*
 * Wraps two compile-time macros, which must be string literals, as QStrings.
 */
#include "shell/AppIdentity.h"

namespace marlume {

QString applicationId() {
    return QStringLiteral(MARLUME_APP_ID);
}

QString versionText() {
    return QStringLiteral("Marlume " MARLUME_VERSION);
}

} // namespace marlume
