#pragma once

#include "ui/SheetDialog.h"

namespace marlume {

class AdaptiveDialog;
class ShortcutStore;

// Asks before Reset All Settings; Reset All stages the default configuration in the store (Save
// makes it permanent, Revert Changes discards it), then closes.
AdaptiveDialog* makeResetConfirmation(ShortcutStore& store, DialogCallbacks callbacks);

} // namespace marlume
