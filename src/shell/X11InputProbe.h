#pragma once

#include "trigger/PollingServices.h"

#include <QObject>

#include <xcb/xcb.h>

#include <array>
#include <bitset>
#include <cstdint>

class QSocketNotifier;

namespace marlume {

// Global keyboard and mouse state on X11 through a connection of its own: the modifier keys
// held right now (mapped onto the gesture bits), a counter of ordinary key presses and raw
// mouse-button presses anywhere on the display (XInput 2 raw events on the root window).
// Modifier state follows the XKB state events, so a sample reads only what has arrived and
// costs no round trip to the server; without XKB each sample queries the pointer instead.
// Without an X display it reports nothing held and a counter that never moves.
class X11InputProbe : public QObject, public ModifierInputSource {
    Q_OBJECT
public:
    explicit X11InputProbe(QObject* parent = nullptr);
    ~X11InputProbe() override;

    std::uint64_t modifierFlags() override;
    std::uint32_t keyDownCount() override;

signals:
    // A left, right or other mouse button went down anywhere (scroll steps excluded).
    void rawButtonPressed();

private:
    void selectRawEvents();
    bool selectKeyboardState();
    std::uint64_t gestureBits(std::uint16_t coreModifiers) const;
    void loadKeyboardMapping();
    void drainEvents();
    void handleEvent(const xcb_generic_event_t* event);
    void disconnect();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint8_t xinputOpcode_ = 0;
    std::uint8_t xkbFirstEvent_ = 0;
    bool xkbStateSelected_ = false;
    // Core modifier mask of the keys held down, as last reported by XKB.
    std::uint16_t heldModifiers_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    // Gesture bit for each core modifier index (Shift, Lock, Control, Mod1..Mod5).
    std::array<std::uint64_t, 8> modifierBits_{};
    std::bitset<256> modifierKeys_;
    std::bitset<256> keysDown_;
    std::uint32_t keyPresses_ = 0;
};

} // namespace marlume
