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
// Changes are announced as their events arrive, so the poller may sleep while nothing is held;
// with neither XKB nor XInput 2 the probe cannot see them coming and says so.
class X11InputProbe : public QObject, public ModifierInputSource {
    Q_OBJECT
public:
    explicit X11InputProbe(QObject* parent = nullptr);
    ~X11InputProbe() override;

    std::uint64_t modifierFlags() override;
    std::uint32_t keyDownCount() override;
    bool announcesChanges() const override;
    void setChangeListener(ChangeListener listener) override { changeListener_ = std::move(listener); }

signals:
    // A left, right or other mouse button went down anywhere (scroll steps excluded).
    void rawButtonPressed();

private:
    // Both false when the server lacks the extension.
    bool selectRawEvents();
    bool selectKeyboardState();
    std::uint64_t gestureBits(std::uint16_t coreModifiers) const;
    void loadKeyboardMapping();
    // Handles what has arrived; `announce` tells the listener before each change (not done for
    // the reads, which return the result themselves).
    void drainEvents(bool announce);
    void handleEvent(const xcb_generic_event_t* event, bool announce);
    void announceChange(bool announce);
    void disconnect();
    void connectionLost();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint8_t xinputOpcode_ = 0;
    std::uint8_t xkbFirstEvent_ = 0;
    bool xkbStateSelected_ = false;
    bool rawKeysSelected_ = false;
    ChangeListener changeListener_;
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
