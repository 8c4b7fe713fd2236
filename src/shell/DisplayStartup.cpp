/*
 * Decides which Qt platform to use and turns a failure to open it into a short message.
 * planDisplay() works only on the values handed to it, which currentDisplayEnvironment() reads
 * from the process. PlatformFailureGuard swaps Qt's message handler for its lifetime and keeps its
 * state in file-level variables, because a handler is a plain function.
 */
#include "shell/DisplayStartup.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace marlume {

// An unset variable and one set to nothing both read as empty. The order must match the fields of
// DisplayEnvironment.
DisplayEnvironment currentDisplayEnvironment() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
            qgetenv("DISPLAY")};
}

DisplayPlan planDisplay(const DisplayEnvironment& environment) {
    DisplayPlan plan;
    plan.waylandSession = !environment.waylandDisplay.isEmpty() || environment.sessionType == "wayland";
    if (!environment.qpaPlatform.isEmpty()) {
        // The user's choice wins; a list ("xcb;wayland") starts with the one Qt tries first.
        plan.x11 = environment.qpaPlatform.startsWith("xcb");
    } else if (plan.waylandSession) {
        // x11 keeps its default of true, so the DISPLAY check below applies to XWayland too; note
        // and problem can then both be set.
        plan.platform = "xcb";
        plan.note = QStringLiteral(
            "Wayland session: running through XWayland. The panel and the tray icon work as usual; the "
            "keyboard gesture sees keys only while an X11 window has the focus on most compositors, so "
            "bind a key to \"marlume --toggle\" in your desktop's keyboard settings instead.");
    }
    if (plan.x11 && environment.x11Display.isEmpty()) {
        plan.problem = plan.waylandSession
                           ? QStringLiteral("cannot start: this Wayland session has no XWayland (DISPLAY is "
                                            "not set). Enable XWayland, or set QT_QPA_PLATFORM=wayland.")
                           : QStringLiteral("cannot start: no display (DISPLAY is not set). Marlume needs a "
                                            "graphical session.");
    }
    return plan;
}

namespace {

// There is one slot for the old handler, so only one guard may be alive at a time; a second would
// save holdOrFail as the handler to restore.
QtMessageHandler previousHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> held;

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        // The category is copied because the context is valid only during this call.
        held.push_back({type, context.category, message});
        return;
    }
    // Qt's first message names the cause ("could not connect to display :5"); its fatal one is a
    // paragraph about plugins.
    const QString cause = held.empty() ? message.section(QLatin1Char('\n'), 0, 0) : held.front().text;
    std::fprintf(stderr, "marlume: cannot open the display (platform \"%s\"): %s\n",
                 qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "xcb"
                                                                : qgetenv("QT_QPA_PLATFORM").constData(),
                 qPrintable(cause));
    std::fflush(stderr);
    // Ends the process before Qt can abort. _Exit runs no destructors or exit handlers, and need
    // not flush streams, hence the fflush.
    std::_Exit(1);
}

} // namespace

PlatformFailureGuard::PlatformFailureGuard() {
    previousHandler = qInstallMessageHandler(holdOrFail);
}

PlatformFailureGuard::~PlatformFailureGuard() {
    // Restored before the replay; otherwise each message would go back into held while the loop
    // walks it.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

} // namespace marlume
