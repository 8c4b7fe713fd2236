#pragma once

#include "ui/SheetDialog.h"

#include <string>

namespace marlume {

class AdaptiveDialog;
class ShortcutStore;

// The dialog that gives an app group a new name. It opens with the name as the user sees it;
// Apply stages the rename and closes, or, when the store refuses the name, says so in red and
// stays open until a later Apply succeeds. It reports unapplied edits while the typed name
// differs from the shown one.
AdaptiveDialog* makeCollectionEditor(ShortcutStore& store, std::string original, DialogCallbacks callbacks);

} // namespace marlume
