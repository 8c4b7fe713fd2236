#pragma once

#include "ui/SheetDialog.h"

namespace marlume {

class AdaptiveDialog;
class ShortcutStore;
struct ShortcutDraft;

// Adds a shortcut (a draft without an original id) or edits one: its name, its keys (typed,
// recorded from the keyboard or composed with the symbol buttons), its app group and its
// category. Save commits the draft through the store and saves everything staged; a failure keeps
// the dialog open with the reason in red. Delete, for the user's own shortcuts only, stages the
// deletion. Reports whether the draft differs from how it opened.
AdaptiveDialog* makeShortcutEditor(ShortcutStore& store, const ShortcutDraft& draft,
                                   DialogCallbacks callbacks);

} // namespace marlume
