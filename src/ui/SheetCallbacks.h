#pragma once

#include <functional>

namespace marlume {

// What the sheet asks of its owner: hide the panel, learn the height the content needs, hear
// whether an editor dialog holds unapplied edits, and quit through the application's quit path.
struct SheetCallbacks {
    std::function<void()> close;
    std::function<void(double)> measuredHeight;
    std::function<void(bool)> editorDirtyChanged;
    std::function<void()> quit;
};

} // namespace marlume
