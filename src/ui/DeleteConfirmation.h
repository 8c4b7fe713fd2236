#pragma once

#include "ui/SheetDialog.h"

#include <QString>

#include <string>

namespace marlume {

class AdaptiveDialog;
class ShortcutStore;

// The confirmation's title for deleting an app group (`name` is its stored name) or a category
// (`name` is its group key), in the interface language.
QString deleteConfirmationTitle(const std::string& name, bool isCollection);

// Asks before deleting an app group or a category with the user's shortcuts in it; Delete
// stages the deletion in the store, then closes.
AdaptiveDialog* makeDeleteConfirmation(ShortcutStore& store, std::string name, bool isCollection,
                                       DialogCallbacks callbacks);

} // namespace marlume
