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
// held right now (from the pointer query, mapped onto the gesture bits), a counter of ordinary
// key presses and raw mouse-button presses anywhere on the display (XInput 2 raw events on the
// root window). Without an X display it reports nothing held and a counter that never moves.
class X11InputProbe : public QObject, public ModifierInputSource {
    Q_OBJECT
public:
    explicit X11InputProbe(QObject* parent = nullptr);
    ~X11InputProbe() override;

    // True when connected to a display that delivers raw key presses.
    bool watchesKeys() const { return rawEventsSelected_; }

    std::uint64_t modifierFlags() override;
    std::uint32_t keyDownCount() override;

signals:
    // A left, right or other mouse button went down anywhere (scroll steps excluded).
    void rawButtonPressed();

private:
    bool selectRawEvents();
    void loadKeyboardMapping();
    void drainEvents();
    void handleEvent(const xcb_generic_event_t* event);
    void disconnect();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint8_t xinputOpcode_ = 0;
    bool rawEventsSelected_ = false;
    QSocketNotifier* notifier_ = nullptr;
    // Gesture bit for each core modifier index (Shift, Lock, Control, Mod1..Mod5).
    std::array<std::uint64_t, 8> modifierBits_{};
    std::bitset<256> modifierKeys_;
    std::bitset<256> keysDown_;
    std::uint32_t keyPresses_ = 0;
};

} // namespace marlume
