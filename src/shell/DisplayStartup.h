#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace marlume {

// The environment the display platform is chosen from.
struct DisplayEnvironment {
    QByteArray qpaPlatform;    // QT_QPA_PLATFORM, as the user set it
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray x11Display;     // DISPLAY
};

DisplayEnvironment currentDisplayEnvironment();

// How Marlume meets the display. The panel's placement, the outside-click rule and the keyboard
// gesture need X11, so a Wayland session runs through XWayland, unless the user picked a platform.
struct DisplayPlan {
    // The platform to set before the application object exists; empty leaves Qt's choice.
    QByteArray platform;
    // Running on X11, the platform chosen or Qt's default.
    bool x11 = true;
    bool waylandSession = false;
    // Why Marlume cannot start: no display to open at all.
    std::optional<QString> problem;
    // What a Wayland session should know, said once on stderr.
    std::optional<QString> note;
};

DisplayPlan planDisplay(const DisplayEnvironment& environment);

// While it lives, a platform that cannot be opened ends the process with one line on stderr and
// status 1 instead of Qt's abort (and core dump). Qt's messages about the attempt are held back
// and shown only if the platform opens after all. Create it just around the application object's
// construction.
class PlatformFailureGuard {
public:
    PlatformFailureGuard();
    ~PlatformFailureGuard();
    PlatformFailureGuard(const PlatformFailureGuard&) = delete;
    PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;
};

} // namespace marlume
