#include "ui/ShortcutSheet.h"

namespace marlume {

ShortcutSheet::ShortcutSheet(ShortcutStore& store, SheetCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , callbacks_(std::move(callbacks)) {}

void ShortcutSheet::focusSearch() {}

} // namespace marlume
