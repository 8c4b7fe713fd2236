#pragma once

#include "shell/QuitGuard.h"

class QWidget;

namespace marlume {

// Shows a quit prompt as a modal alert over `parent` and returns the index of the chosen button;
// Escape or closing the alert gives the prompt's cancel button.
int runQuitAlert(const QuitPrompt& prompt, QWidget* parent);

} // namespace marlume
