#pragma once

#include <QLoggingCategory>

namespace marlume {

// Messages of the shell: fallbacks taken and features that cannot work on this desktop, each
// said once on stderr ("marlume.shell: …"). QT_LOGGING_RULES can silence them.
Q_DECLARE_LOGGING_CATEGORY(lcShell)

} // namespace marlume
