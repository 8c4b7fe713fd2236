#pragma once

#include <QLoggingCategory>

namespace marlume {

// Messages of the views: fallbacks taken because of what is installed, each said once on stderr
// ("marlume.views: …"). QT_LOGGING_RULES can silence them.
Q_DECLARE_LOGGING_CATEGORY(lcViews)

} // namespace marlume
