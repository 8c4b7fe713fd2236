/*
 * Ties the gesture detector to its probe, timers and clock, and passes on its callback and the
 * probe's button presses as signals.
 */
#include "shell/KeyboardTrigger.h"

namespace marlume {

KeyboardTrigger::KeyboardTrigger(QObject* parent)
    : QObject(parent)
    , shortcut_(probe_, timers_, clock_, [this] { emit fired(); }) {
    connect(&probe_, &X11InputProbe::rawButtonPressed, this, &KeyboardTrigger::rawButtonPressed);
}

} // namespace marlume
