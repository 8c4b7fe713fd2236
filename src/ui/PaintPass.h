#pragma once

namespace marlume {

// Qt asks for a widget's first paint after it is shown through a queued event, which arrives after
// the pass that paints everything else and draws the widget a second time. Called after showing
// widgets, it hands those requests over now, so the shown widgets are drawn in the coming pass.
void paintShownWidgetsInThisPass();

} // namespace marlume
