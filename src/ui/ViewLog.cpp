/*
 * Defines the views' log category, with debug messages off by default.
 */
#include "ui/ViewLog.h"

namespace marlume {

Q_LOGGING_CATEGORY(lcViews, "marlume.views", QtInfoMsg)

} // namespace marlume
