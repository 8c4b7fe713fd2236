#pragma once

#include "shell/QtTimerScheduler.h"
#include "shell/X11InputProbe.h"
#include "trigger/ModifierShortcut.h"

#include <QObject>

namespace marlume {

// The keyboard gesture for the application: the poller over the X11 probe, a Qt timer and the
// boot-time clock. `fired` is emitted when the gesture completes; `rawButtonPressed` forwards
// mouse-button presses anywhere on the display.
class KeyboardTrigger : public QObject {
    Q_OBJECT
public:
    explicit KeyboardTrigger(QObject* parent = nullptr);

    void start() { shortcut_.start(); }
    void stop() { shortcut_.stop(); }
    void setEnabled(bool enabled) { shortcut_.setEnabled(enabled); }
    bool isEnabled() const { return shortcut_.enabled(); }
    bool isStarted() const { return shortcut_.started(); }

signals:
    void fired();
    void rawButtonPressed();

private:
    X11InputProbe probe_;
    QtTimerScheduler timers_;
    BootTimeClock clock_;
    ModifierShortcut shortcut_;
};

} // namespace marlume
