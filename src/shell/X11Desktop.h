#pragma once

class QWidget;

namespace marlume::x11 {

// True when the application runs on an X11 display.
bool available();

// True when a compositing manager owns the _NET_WM_CM_S<n> selection of the default screen, so that
// translucent windows show what lies behind them.
bool compositorRunning();

// True unless the application runs on an X11 display where no window manager announces itself
// (_NET_SUPPORTING_WM_CHECK): there nothing draws frames around windows.
bool windowManagerRunning();

// Marks a not yet mapped top-level window as shown on every desktop and kept out of the taskbar and
// pager. Call before each show: window managers drop these hints when a window is withdrawn.
void prepareFloatingWindow(QWidget* window);

// Gives a mapped top-level window the keyboard focus as a direct user request, with a fresh server
// timestamp, so that focus-stealing prevention does not hold it back. Without a window manager
// the focus is set directly.
void activate(QWidget* window);

} // namespace marlume::x11
