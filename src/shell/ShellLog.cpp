/*
 * Defines the shell's log category, which by default drops debug messages.
 */
#include "shell/ShellLog.h"

namespace marlume {

Q_LOGGING_CATEGORY(lcShell, "marlume.shell", QtInfoMsg)

} // namespace marlume
