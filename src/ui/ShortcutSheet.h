#pragma once

#include "ui/SheetCallbacks.h"

#include <QWidget>

namespace marlume {

class ShortcutStore;

// The panel's root view: header, shortcut list and footer over a translucent backing, with the
// dialogs of the main window laid over it.
class ShortcutSheet : public QWidget {
    Q_OBJECT
public:
    ShortcutSheet(ShortcutStore& store, SheetCallbacks callbacks, QWidget* parent = nullptr);

    // Moves keyboard focus into the search field.
    void focusSearch();

private:
    ShortcutStore& store_;
    SheetCallbacks callbacks_;
};

} // namespace marlume
